// Comparisons that ignore the case of ASCII letters only, as extensions and package folders are
// compared: other case mappings would not match the file system's either.
#pragma once

#include <string_view>

namespace classdrop {

bool EqualIgnoringAsciiCase(std::wstring_view a, std::wstring_view b);
bool EndsWithIgnoringAsciiCase(std::wstring_view text, std::wstring_view ending);

}  // namespace classdrop
