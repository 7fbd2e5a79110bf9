// Small pieces of ASCII text handling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace classdrop {

// A to Z in either case: the letters a drive can have.
bool IsAsciiLetter(wchar_t c);

// Comparisons that ignore the case of ASCII letters only, as extensions and package folders are
// compared: other case mappings would not match the file system's either.
bool EqualIgnoringAsciiCase(std::wstring_view a, std::wstring_view b);
// The same for the bytes of a jar's names and manifest.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringAsciiCase(std::wstring_view text, std::wstring_view ending);

// The number in decimal digits. (std::to_wstring would bring the C runtime's whole formatted
// output into the executable.)
std::wstring DecimalText(std::uint64_t number);

}  // namespace classdrop
