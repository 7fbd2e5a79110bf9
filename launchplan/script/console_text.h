// Text from a class file that the console shows.
#pragma once

#include <string>
#include <string_view>

namespace classdrop {

// The longest name the console's note shows whole, in UTF-16 code units. A declared name may be
// tens of thousands of characters; cut, it cannot push the note's line past cmd's limit of 8,191.
inline constexpr std::size_t kLongestShownName = 200;

// The text as it is when it has at most kLongestShownName code units; otherwise its first ones
// (never half a surrogate pair) and "...".
std::wstring ShortenedForConsole(std::wstring_view text);

}  // namespace classdrop
