#include <gtest/gtest.h>

#include "argument_text.h"

namespace classdrop {
namespace {

struct TextCase {
    std::wstring input;
    std::wstring expected;
};

TEST(ArgumentText, TakesTheTextAfterTheProgramName) {
    const TextCase cases[] = {
        {L"classdrop.exe", L""},
        {L"\"C:\\Program Files\\ClassDrop\\classdrop.exe\"", L""},
        {L"\"C:\\Program Files\\ClassDrop\\classdrop.exe\"   ", L""},
        {L"\"C:\\Program Files\\ClassDrop\\classdrop.exe\" \"C:\\My Classes\\Hello.class\"",
         L"\"C:\\My Classes\\Hello.class\""},
        // The shell leaves no blank after a quoted name in some cases: the argument starts at once.
        {L"\"C:\\Tools\\classdrop.exe\"C:\\Work\\Hello.class", L"C:\\Work\\Hello.class"},
        {L"classdrop.exe C:\\Work\\Hello.class", L"C:\\Work\\Hello.class"},
        {L"classdrop.exe\tC:\\Work\\Hello.class", L"C:\\Work\\Hello.class"},
        // Blanks and tabs around the argument go; inside it they stay.
        {L"classdrop.exe  \t C:\\My  Classes\\Hello.class \t ", L"C:\\My  Classes\\Hello.class"},
        // Blanks inside an unquoted program name end it (how CreateProcess found it is not our affair).
        {L"C:\\Program Files\\classdrop.exe x", L"Files\\classdrop.exe x"},
        // An unterminated quoted name swallows the rest of the line.
        {L"\"C:\\Tools\\classdrop.exe C:\\Work\\Hello.class", L""},
        {L"", L""},
        // Several dropped files stay one text.
        {L"classdrop.exe \"C:\\A B\\One.class\" C:\\Two.class", L"\"C:\\A B\\One.class\" C:\\Two.class"},
    };
    for (const TextCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "command line: " << row.input);
        EXPECT_EQ(ArgumentText(row.input), row.expected);
    }
}

TEST(UnquoteArgument, RemovesTheEnclosingQuotesOnlyWhenTheTextEndsWithOne) {
    const TextCase cases[] = {
        {L"\"C:\\My Classes\\Hello.class\"", L"C:\\My Classes\\Hello.class"},
        {L"C:\\Work\\Hello.CLASS", L"C:\\Work\\Hello.CLASS"},
        {L"\"\"", L""},
        // A lone quote is both first and last character: nothing is left.
        {L"\"", L""},
        // A quote at the start alone, or one followed by a blank, stays in place.
        {L"\"C:\\Work\\Hello.class", L"\"C:\\Work\\Hello.class"},
        {L"\"C:\\Work\\Hello.class\" ", L"\"C:\\Work\\Hello.class\" "},
        // The first character is not examined when the last one is a quote.
        {L"C:\\Work\\Hello.class\"", L":\\Work\\Hello.class"},
        // Several files joined: only the outermost characters go.
        {L"\"C:\\A B\\One.class\" \"C:\\C D\\Two.class\"", L"C:\\A B\\One.class\" \"C:\\C D\\Two.class"},
        {L"", L""},
    };
    for (const TextCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "argument: " << row.input);
        EXPECT_EQ(UnquoteArgument(row.input), row.expected);
    }
}

TEST(SplitArguments, FollowsTheCommandLineRules) {
    using Arguments = std::vector<std::wstring>;
    const struct {
        std::wstring text;
        Arguments expected;
    } cases[] = {
        // What the shell passes for several dropped files: paths with blanks in quotes.
        {L"\"C:\\A B\\One.class\" C:\\Two.class", {L"C:\\A B\\One.class", L"C:\\Two.class"}},
        {L"C:\\One.class\t \"C:\\C D\\Two.jar\"  ", {L"C:\\One.class", L"C:\\C D\\Two.jar"}},
        // Quotes can open and close inside an argument; a backslash before a quote escapes it.
        {L"\"C:\\My \"Classes\\Hello.class", {L"C:\\My Classes\\Hello.class"}},
        {L"\"C:\\Work\\\\\" x", {L"C:\\Work\\", L"x"}},
        {L"a\\\"b c", {L"a\"b", L"c"}},
        {L"a\\\\\\\"b", {L"a\\\"b"}},
        // Backslashes not before a quote are plain, as in every path.
        {L"\\\\Server\\Share\\x.class", {L"\\\\Server\\Share\\x.class"}},
        // Two quotes inside quotes stand for one.
        {L"\"a\"\"b\" c", {L"a\"b", L"c"}},
        // An empty pair is an empty argument; an unclosed quote runs to the end.
        {L"\"\" x", {L"", L"x"}},
        {L"\"C:\\A B\\One.class", {L"C:\\A B\\One.class"}},
        {L"", {}},
        {L" \t ", {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "text: " << row.text);
        EXPECT_EQ(SplitArguments(row.text), row.expected);
    }
}

}  // namespace
}  // namespace classdrop
