#include <gtest/gtest.h>

#include <tuple>

#include "interpreter_command.h"

namespace classdrop {
namespace {

TEST(InterpreterPath, NamesTheSystemsOwnCmd) {
    const std::tuple<std::wstring, bool, std::wstring> cases[] = {
        {L"C:\\Windows", false, L"C:\\Windows\\System32\\cmd.exe"},
        {L"C:\\Windows\\", false, L"C:\\Windows\\System32\\cmd.exe"},
        // A 32-bit launcher on 64-bit Windows reaches the native cmd only through Sysnative.
        {L"C:\\Windows", true, L"C:\\Windows\\Sysnative\\cmd.exe"},
        {L"D:\\WINNT", true, L"D:\\WINNT\\Sysnative\\cmd.exe"},
    };
    for (const auto& [folder, wow64, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "folder: " << folder << ", wow64: " << wow64);
        EXPECT_EQ(InterpreterPath(folder, wow64), expected);
    }
}

// /D (no AutoRun commands) and /E:ON (command extensions) come before /K, after which everything
// is the command. Wine's cmd runs no AutoRun commands and keeps its extensions on whatever the
// registry says, so the end-to-end tests cannot show either switch: these rows carry them. /K keeps
// cmd running after a script cut short by Ctrl+C, which only Microsoft's cmd shows (Wine's ends on
// Ctrl+C, /K or not): these rows carry that too.
TEST(InterpreterCommandLine, SkipsAutoRunKeepsExtensionsAndQuotesTheScriptPathSoCmdKeepsItWhole) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\TEMP\\$$temp$$12.bat",
         L"\"C:\\Windows\\System32\\cmd.exe\" /D /E:ON /S /V:OFF /K \"\"C:\\TEMP\\$$temp$$12.bat\"\""},
        {L"C:\\Users\\Ada Lovelace\\Temp (x) & y\\$$temp$$12.bat",
         L"\"C:\\Windows\\System32\\cmd.exe\" /D /E:ON /S /V:OFF /K \"\"C:\\Users\\Ada Lovelace\\Temp (x) & y\\$$temp$$12.bat\"\""},
        {L"C:\\\u00dcbung \u65e5\u672c\\$$temp$$12.bat",
         L"\"C:\\Windows\\System32\\cmd.exe\" /D /E:ON /S /V:OFF /K \"\"C:\\\u00dcbung \u65e5\u672c\\$$temp$$12.bat\"\""},
    };
    for (const auto& [script, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "script: " << script);
        EXPECT_EQ(InterpreterCommandLine(L"C:\\Windows\\System32\\cmd.exe", script), expected);
    }
}

}  // namespace
}  // namespace classdrop
