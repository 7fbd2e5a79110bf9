#include "class_references.h"

#include <algorithm>

#include "constant_pool.h"
#include "type_signature.h"

namespace classdrop {
namespace {

// A binary name as a Class constant holds it: names between '/', none empty, without the
// characters the class-file format keeps out of them.
bool IsBinaryName(std::wstring_view name) {
    if (name.empty() || name.front() == L'/' || name.back() == L'/') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        if (c == L'.' || c == L';' || c == L'[' || (c == L'/' && name[i + 1] == L'/')) return false;
    }
    return true;
}

void Append(std::vector<std::wstring>& names, std::optional<std::vector<std::wstring>> more) {
    if (more) names.insert(names.end(), std::make_move_iterator(more->begin()), std::make_move_iterator(more->end()));
}

}  // namespace

std::optional<std::vector<std::wstring>> ReadClassReferences(std::span<const std::uint8_t> bytes) {
    const ConstantPool pool = ReadConstantPool(bytes);
    if (pool.Problem != ConstantPoolProblem::None) return std::nullopt;
    const std::optional<std::uint16_t> thisClass = pool.U2At(pool.End + 2);
    if (!thisClass) return std::nullopt;
    const std::optional<std::uint16_t> thisName = pool.Names(*thisClass, ConstantTag::Class, ConstantTag::Utf8);
    if (!thisName) return std::nullopt;

    std::vector<std::wstring> names;
    // Utf8 constants that a String constant holds: text of the program, whatever it looks like.
    std::vector<bool> stringText(pool.Entries.size());
    for (std::uint32_t index = 1; index < pool.Entries.size(); ++index) {
        const ConstantTag tag = pool.TagOf(index);
        if (tag != ConstantTag::Class && tag != ConstantTag::String) continue;
        const std::optional<std::uint16_t> text = pool.Names(index, tag, ConstantTag::Utf8);
        if (!text) return std::nullopt;
        if (tag == ConstantTag::String) {
            stringText[*text] = true;
            continue;
        }
        const std::optional<std::wstring> name = pool.Utf8Text(*text);
        if (!name) return std::nullopt;
        // An array class is named by its descriptor: "[[Ljava/lang/String;", "[I".
        if (name->starts_with(L'[')) {
            Append(names, ClassesInTypeSignature(*name));
        } else if (IsBinaryName(*name)) {
            names.push_back(*name);
        }
    }
    // The types of fields, parameters and annotations that have no Class constant of their own
    // are in the descriptors and signatures.
    for (std::uint32_t index = 1; index < pool.Entries.size(); ++index) {
        if (pool.TagOf(index) != ConstantTag::Utf8) continue;
        const std::optional<std::wstring> text = pool.Utf8Text(index);
        if (!text) return std::nullopt;
        if (!stringText[index] && text->find(L';') != std::wstring::npos) Append(names, ClassesInTypeSignature(*text));
    }

    const std::wstring self = *pool.Utf8Text(*thisName);
    std::erase(names, self);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace classdrop
