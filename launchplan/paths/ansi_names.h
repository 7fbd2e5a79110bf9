// Whether a name reaches java.exe as it is. java.exe reads its command line and its environment
// in the system's ANSI code page: a character without a place there arrives as "?", or, by the
// code page's best-fit mapping, as another character that looks like it.
#pragma once

#include <string>
#include <string_view>

namespace classdrop {

// One of the system's code pages, as WideCharToMultiByte (without best-fit mapping) and
// MultiByteToWideChar convert text.
class CodePage {
public:
    virtual ~CodePage() = default;
    virtual std::string Encode(std::wstring_view text) const = 0;
    virtual std::wstring Decode(std::string_view bytes) const = 0;
};

// True when the text comes back unchanged from the code page's bytes.
bool PassesCodePage(std::wstring_view text, const CodePage& codePage);

}  // namespace classdrop
