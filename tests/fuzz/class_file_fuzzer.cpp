// Any bytes through the class-file reader: it never reads outside them (ASan watches), and it
// answers either a name or a problem, never both and never neither.
#include <cstdlib>

#include "class_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const classdrop::ClassFileName result = classdrop::ReadClassFileName(std::span(data, size));
    const bool named = !result.BinaryName.empty();
    if (named != (result.Problem == classdrop::ClassFileProblem::None)) std::abort();
    return 0;
}
