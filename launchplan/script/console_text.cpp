#include "console_text.h"

namespace classdrop {

std::wstring ShortenedForConsole(std::wstring_view text) {
    if (text.size() <= kLongestShownName) return std::wstring(text);
    std::size_t kept = kLongestShownName;
    // On Windows a character outside the BMP is two code units; its first half must not stand alone.
    if (text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF) --kept;
    return std::wstring(text.substr(0, kept)) + L"...";
}

}  // namespace classdrop
