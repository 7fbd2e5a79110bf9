#pragma once

#include <string>
#include <string_view>

namespace classdrop::test_support {

// Invalid sequences become U+FFFD rather than failing: these feed test output and log parsing.
[[nodiscard]] std::wstring Utf8ToUtf16(std::string_view utf8);
[[nodiscard]] std::string Utf16ToUtf8(std::wstring_view utf16);

}  // namespace classdrop::test_support
