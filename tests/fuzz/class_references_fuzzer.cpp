// Any bytes through the reader of the classes a class file uses: it never reads outside them
// (ASan watches), it answers only when the class-file reader reads the same pool and this_class,
// and what it answers is in proportion to them: binary names, sorted, each once, not the class's
// own, each shorter than the bytes, at least two bytes of the file for each name and in all no
// more than 16 characters for each byte.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "class_file.h"
#include "class_references.h"

namespace {

bool IsBinaryName(const std::wstring& name) {
    if (name.empty() || name.front() == L'/' || name.back() == L'/' || name.find(L"//") != std::wstring::npos) return false;
    return name.find_first_of(L".;[") == std::wstring::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<std::vector<std::wstring>> names = classdrop::ReadClassReferences(bytes);
    if (!names) return 0;
    // Read only where the class-file reader reads the pool and this_class too.
    const classdrop::ClassFileName self = classdrop::ReadClassFileName(bytes);
    const bool poolRead = self.Problem == classdrop::ClassFileProblem::None ||
                          self.Problem == classdrop::ClassFileProblem::ModuleDescriptor;
    if (!poolRead) std::abort();
    if (!std::is_sorted(names->begin(), names->end())) std::abort();
    if (std::adjacent_find(names->begin(), names->end()) != names->end()) std::abort();
    if (names->size() > size / 2) std::abort();
    std::size_t namedText = 0;
    for (const std::wstring& name : *names) {
        if (!IsBinaryName(name) || name.size() >= size || name == self.BinaryName) std::abort();
        namedText += name.size();
    }
    if (namedText > 16 * size) std::abort();
    return 0;
}
