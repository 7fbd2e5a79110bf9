#include <gtest/gtest.h>

#include "console_text.h"

namespace classdrop {
namespace {

TEST(ShortenedForConsole, CutsLongNamesAndNeverHalfACharacter) {
    const std::wstring long200(200, L'a');
    struct Case {
        const char* name;
        std::wstring text;
        std::wstring expected;
    };
    const Case cases[] = {
        {"short", L"com.example.Hello", L"com.example.Hello"},
        {"exactly the longest shown", long200, long200},
        {"one more", long200 + L"b", long200 + L"..."},
        {"a hostile class's name of 65,535 characters", std::wstring(65535, L'n'), std::wstring(200, L'n') + L"..."},
        // On Windows a surrogate pair is two code units; natively one (then nothing to keep apart).
        {"a surrogate pair across the cut", std::wstring(199, L'a') + L"\U0001F680\U0001F680" + long200,
         sizeof(wchar_t) == 2 ? std::wstring(199, L'a') + L"..." : std::wstring(199, L'a') + L"\U0001F680..."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShortenedForConsole(row.text), row.expected);
    }
}

}  // namespace
}  // namespace classdrop
