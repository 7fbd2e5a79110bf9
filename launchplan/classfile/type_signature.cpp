#include "type_signature.h"

namespace classdrop {
namespace {

bool IsBaseType(wchar_t c) {
    return c == L'B' || c == L'C' || c == L'D' || c == L'F' || c == L'I' || c == L'J' || c == L'S' || c == L'Z';
}

// The grammar of descriptors and signatures, read left to right with no backtracking inside one
// form. Nested type arguments are followed on a stack of their own, not by recursion, so that no
// text (up to 65535 bytes of a Utf8 constant) can exhaust the call stack.
class SignatureReader {
public:
    explicit SignatureReader(std::wstring_view text) : text_(text) {}

    // Each nested type's name holds its outer one's, so a chain of them ("La.b.c.d;") names text
    // that grows with the square of its length. javac writes nothing near this bound.
    static constexpr std::size_t kNamedTextPerCharacter = 16;

    std::vector<std::wstring> TakeNames() { return std::move(names_); }
    bool AtEnd() const { return position_ == text_.size(); }

    // FieldDescriptor, or a field's signature: one type, a primitive one too.
    bool FieldType() { return Type(true); }

    // A method's descriptor or signature: [TypeParameters] ( {type} ) result {^ thrown}.
    bool MethodType() {
        if (Peek() == L'<' && !TypeParameters()) return false;
        if (Take() != L'(') return false;
        while (Peek() != L')') {
            if (AtEnd() || !Type(true)) return false;
        }
        ++position_;
        if (Peek() == L'V') {
            ++position_;
        } else if (!Type(true)) {
            return false;
        }
        while (Peek() == L'^') {
            ++position_;
            if ((Peek() != L'L' && Peek() != L'T') || !Type(false)) return false;
        }
        return true;
    }

    // A class's signature: [TypeParameters] superclass {superinterface}, each a class type.
    bool ClassType() {
        if (Peek() == L'<' && !TypeParameters()) return false;
        if (Peek() != L'L') return false;
        while (Peek() == L'L') {
            if (!Type(false)) return false;
        }
        return true;
    }

private:
    wchar_t Peek() const { return position_ < text_.size() ? text_[position_] : L'\0'; }
    wchar_t Take() { return position_ < text_.size() ? text_[position_++] : L'\0'; }

    // An identifier of a signature: anything up to one of the characters that delimit the forms.
    bool Identifier(std::wstring* into) {
        const std::size_t start = position_;
        while (position_ < text_.size()) {
            const wchar_t c = text_[position_];
            if (c == L'.' || c == L';' || c == L'[' || c == L'/' || c == L'<' || c == L'>' || c == L':') break;
            ++position_;
        }
        if (into) into->append(text_.substr(start, position_ - start));
        return position_ > start;
    }

    bool Name(const std::wstring& name) {
        namedText_ += name.size();
        if (namedText_ > kNamedTextPerCharacter * text_.size()) return false;
        names_.push_back(name);
        return true;
    }

    // < T : [bound] {: bound} ... >
    bool TypeParameters() {
        ++position_;  // '<'
        do {
            if (!Identifier(nullptr) || Take() != L':') return false;
            if (Peek() != L':' && Peek() != L'>' && !ReferenceType()) return false;
            while (Peek() == L':') {
                ++position_;
                if (!ReferenceType()) return false;
            }
        } while (Peek() != L'>' && !AtEnd());
        return Take() == L'>';
    }

    bool ReferenceType() {
        const wchar_t c = Peek();
        return (c == L'L' || c == L'T' || c == L'[') && Type(false);
    }

    // One type: primitive (when allowed, and always as an array's element), array, type variable
    // or class type with its type arguments and nested types.
    bool Type(bool primitiveAllowed) {
        std::vector<std::wstring> open;  // the classes whose type arguments are being read
        for (;;) {
            // A type starts here: the whole one, or a type argument of open.back().
            bool complete = false;
            std::wstring className;
            bool argumentsRead = false;
            if (!open.empty()) {
                if (Peek() == L'*') {
                    ++position_;
                    complete = true;
                } else if (Peek() == L'+' || Peek() == L'-') {
                    ++position_;
                }
            }
            if (!complete) {
                bool primitive = open.empty() && primitiveAllowed;
                while (Peek() == L'[') {
                    ++position_;
                    primitive = true;
                }
                const wchar_t c = Take();
                if (primitive && IsBaseType(c)) {
                    complete = true;
                } else if (c == L'T') {
                    if (!Identifier(nullptr) || Take() != L';') return false;
                    complete = true;
                } else if (c == L'L') {
                    if (!Identifier(&className)) return false;
                    while (Peek() == L'/') {
                        className += Take();
                        if (!Identifier(&className)) return false;
                    }
                    if (!Name(className)) return false;
                } else {
                    return false;
                }
            }
            // Go on with the class type being read, and close what is complete.
            for (;;) {
                if (!complete) {
                    const wchar_t c = Take();
                    if (c == L'<' && !argumentsRead) {
                        open.push_back(std::move(className));
                        break;  // to its first type argument
                    }
                    if (c == L'.') {
                        className += L'$';
                        if (!Identifier(&className) || !Name(className)) return false;
                        argumentsRead = false;
                        continue;
                    }
                    if (c != L';') return false;
                }
                if (open.empty()) return true;
                if (Peek() != L'>') break;  // to the next type argument
                ++position_;
                className = std::move(open.back());
                open.pop_back();
                argumentsRead = true;
                complete = false;
            }
        }
    }

    std::wstring_view text_;
    std::size_t position_ = 0;
    std::vector<std::wstring> names_;
    std::size_t namedText_ = 0;  // the length of names_ together
};

}  // namespace

std::optional<std::vector<std::wstring>> ClassesInTypeSignature(std::wstring_view text) {
    // A field type, a method, a class: the forms start differently except that a class signature
    // with type parameters and a method one both start with '<'.
    using Form = bool (SignatureReader::*)();
    for (Form form : {&SignatureReader::FieldType, &SignatureReader::MethodType, &SignatureReader::ClassType}) {
        SignatureReader reader(text);
        if ((reader.*form)() && reader.AtEnd()) return reader.TakeNames();
    }
    return std::nullopt;
}

}  // namespace classdrop
