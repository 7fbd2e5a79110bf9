#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_ending.h"

namespace classdrop {
namespace {

// What cmd echoes for these lines when %errorlevel% is `errorLevel`, evaluated as cmd evaluates the
// forms they use: "@if [not] "%errorlevel%"=="X" ... echo TEXT". A line of any other form fails.
std::vector<std::wstring> Shown(const std::vector<std::wstring>& lines, const std::wstring& errorLevel) {
    const std::wstring reference = L"\"%errorlevel%\"==\"";
    std::vector<std::wstring> shown;
    for (const std::wstring& line : lines) {
        std::wstring_view rest = line;
        if (!rest.starts_with(L"@")) ADD_FAILURE() << "an echoed line: " << testing::PrintToString(line);
        rest.remove_prefix(1);
        bool holds = true;
        while (rest.starts_with(L"if ")) {
            rest.remove_prefix(3);
            const bool negated = rest.starts_with(L"not ");
            if (negated) rest.remove_prefix(4);
            if (!rest.starts_with(reference)) {
                ADD_FAILURE() << "a condition of another form: " << testing::PrintToString(line);
                return shown;
            }
            rest.remove_prefix(reference.size());
            const std::size_t close = rest.find(L"\" ");
            if (close == std::wstring_view::npos) {
                ADD_FAILURE() << "an unclosed condition: " << testing::PrintToString(line);
                return shown;
            }
            holds = holds && ((rest.substr(0, close) == errorLevel) != negated);
            rest.remove_prefix(close + 2);
        }
        if (!rest.starts_with(L"echo ")) {
            ADD_FAILURE() << "not an echo: " << testing::PrintToString(line);
            return shown;
        }
        rest.remove_prefix(5);
        if (!holds) continue;
        std::wstring text(rest);
        for (std::size_t at = text.find(L"%errorlevel%"); at != std::wstring::npos; at = text.find(L"%errorlevel%")) {
            text.replace(at, 12, errorLevel);
        }
        shown.push_back(text);
    }
    return shown;
}

// The codes as cmd's %errorlevel% shows them: signed, so 0xC000013A is -1073741510.
TEST(ExitCodeLines, SayInWordsWhenTheProgramWasStoppedAndOtherwiseTheNumber) {
    const std::wstring controlC =
        L"The command above was stopped by Ctrl+C or Ctrl+Break: exit code -1073741510, 0xC000013A.";
    const std::wstring javaInterrupted =
        L"The command above ended with exit code 130, which Java gives when Ctrl+C stops the program.";
    const std::pair<std::wstring, std::vector<std::wstring>> cases[] = {
        {L"0", {}},
        {L"1", {L"The command above ended with exit code 1."}},  // a killed java, or a failed cd
        {L"-1073741510", {controlC}},
        {L"130", {javaInterrupted}},
        {L"13", {L"The command above ended with exit code 13."}},  // no word of 130's
        {L"1300", {L"The command above ended with exit code 1300."}},
        {L"-1073741511", {L"The command above ended with exit code -1073741511."}},
        {L"-1073741819", {L"The command above ended with exit code -1073741819."}},  // an access violation
        {L"00", {L"The command above ended with exit code 00."}},
    };
    for (const auto& [errorLevel, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "errorlevel " << errorLevel);
        EXPECT_EQ(Shown(ExitCodeLines(), errorLevel), expected);
    }
}

// Fixed ASCII text, with no parenthesis (which would open or close a block in an "if") and no
// variable but cmd's own exit code.
TEST(ExitCodeLines, AreFixedTextThatNeitherOpensBlocksNorReadsOtherVariables) {
    for (const std::wstring& line : ExitCodeLines()) {
        SCOPED_TRACE(testing::PrintToString(line));
        for (const wchar_t c : line) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<unsigned>(c);
            EXPECT_TRUE(c != L'(' && c != L')' && c != L'&' && c != L'|' && c != L'<' && c != L'>' && c != L'^');
        }
        std::wstring rest = line;
        for (std::size_t at = rest.find(L"%errorlevel%"); at != std::wstring::npos; at = rest.find(L"%errorlevel%")) {
            rest.erase(at, 12);
        }
        EXPECT_EQ(rest.find(L'%'), std::wstring::npos);
    }
}

}  // namespace
}  // namespace classdrop
