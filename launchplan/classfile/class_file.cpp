#include "class_file.h"

#include <optional>

#include "constant_pool.h"

namespace classdrop {
namespace {

constexpr std::uint16_t kAccModule = 0x8000;

}  // namespace

ClassFileName ReadClassFileName(std::span<const std::uint8_t> bytes) {
    const ConstantPool pool = ReadConstantPool(bytes);
    switch (pool.Problem) {
        case ConstantPoolProblem::None: break;
        case ConstantPoolProblem::NotAClassFile: return {L"", ClassFileProblem::NotAClassFile};
        case ConstantPoolProblem::Truncated: return {L"", ClassFileProblem::Truncated};
        case ConstantPoolProblem::Malformed: return {L"", ClassFileProblem::Malformed};
    }

    const std::optional<std::uint16_t> accessFlags = pool.U2At(pool.End);
    const std::optional<std::uint16_t> thisClass = pool.U2At(pool.End + 2);
    if (!accessFlags || !thisClass) return {L"", ClassFileProblem::Truncated};
    if (*accessFlags & kAccModule) return {L"", ClassFileProblem::ModuleDescriptor};

    const std::optional<std::uint16_t> nameIndex = pool.Names(*thisClass, ConstantTag::Class, ConstantTag::Utf8);
    if (!nameIndex) return {L"", ClassFileProblem::Malformed};
    const std::optional<std::wstring> name = pool.Utf8Text(*nameIndex);
    if (!name || name->empty()) return {L"", ClassFileProblem::Malformed};
    return {*name, ClassFileProblem::None};
}

}  // namespace classdrop
