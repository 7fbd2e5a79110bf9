#include "ascii_text.h"

namespace classdrop {
namespace {

template <typename Char>
Char AsciiLower(Char c) { return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c + 32) : c; }

template <typename Char>
bool EqualIgnoringCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool EqualIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) { return EqualIgnoringCase(a, b); }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) { return EqualIgnoringCase(a, b); }

bool EndsWithIgnoringAsciiCase(std::wstring_view text, std::wstring_view ending) {
    return text.size() >= ending.size() && EqualIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

std::wstring DecimalText(std::uint64_t number) {
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

}  // namespace classdrop
