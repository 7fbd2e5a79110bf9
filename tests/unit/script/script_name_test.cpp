#include <gtest/gtest.h>

#include <cstdint>

#include "script_name.h"

namespace classdrop {
namespace {

struct ScriptPathCase {
    std::wstring temp;
    std::wstring fallback;
    std::uint32_t processId;
    std::uint64_t randomPart;
    std::wstring expected;
};

TEST(LaunchScriptPath, JoinsTheTempFolderAndANameOfThisRunsOwn) {
    const ScriptPathCase cases[] = {
        {L"C:\\TEMP", L"C:\\Windows\\Temp\\", 1234, 0x0123456789abcdefULL, L"C:\\TEMP\\$$temp$$1234-0123456789abcdef.bat"},
        {L"C:\\TEMP\\", L"C:\\Windows\\Temp\\", 1234, 0xfedcba9876543210ULL,
         L"C:\\TEMP\\$$temp$$1234-fedcba9876543210.bat"},
        // Leading zeros stay: every name has the same length.
        {L"C:\\", L"C:\\Windows\\Temp\\", 8, 0, L"C:\\$$temp$$8-0000000000000000.bat"},
        {L"C:\\Users\\Ada Lovelace\\AppData\\Local\\Temp", L"", 4294967295u, 0xffffffffffffffffULL,
         L"C:\\Users\\Ada Lovelace\\AppData\\Local\\Temp\\$$temp$$4294967295-ffffffffffffffff.bat"},
        {L"C:\\R&D \u00dcbung", L"", 0, 10, L"C:\\R&D \u00dcbung\\$$temp$$0-000000000000000a.bat"},
        // No TEMP: the system's temporary folder, not the root of the current drive.
        {L"", L"C:\\Windows\\Temp\\", 77, 1, L"C:\\Windows\\Temp\\$$temp$$77-0000000000000001.bat"},
        {L"", L"C:\\Windows\\Temp", 77, 1, L"C:\\Windows\\Temp\\$$temp$$77-0000000000000001.bat"},
    };
    for (const ScriptPathCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "TEMP: " << row.temp << ", pid " << row.processId);
        EXPECT_EQ(LaunchScriptPath(row.temp, row.fallback, row.processId, row.randomPart), row.expected);
    }
}

// Two launches of one process differ by their random parts only; launchers running at the same
// time differ by their process ids whatever their random parts. Neither name is ever an old
// version's fixed "$$temp$$.bat" or "$$temp$$<pid>.bat".
TEST(LaunchScriptPath, DiffersByProcessAndByRandomPart) {
    const std::pair<std::wstring, std::wstring> different[] = {
        {LaunchScriptPath(L"C:\\TEMP", L"", 12, 1), LaunchScriptPath(L"C:\\TEMP", L"", 12, 2)},
        {LaunchScriptPath(L"C:\\TEMP", L"", 12, 1ULL << 63), LaunchScriptPath(L"C:\\TEMP", L"", 12, 1)},
        {LaunchScriptPath(L"C:\\TEMP", L"", 100, 5), LaunchScriptPath(L"C:\\TEMP", L"", 1000, 5)},
        {LaunchScriptPath(L"C:\\TEMP", L"", 12, 0x1000000000000000ULL), LaunchScriptPath(L"C:\\TEMP", L"", 121, 0)},
    };
    for (const auto& [a, b] : different) {
        SCOPED_TRACE(testing::Message() << a << " vs " << b);
        EXPECT_NE(a, b);
    }
    EXPECT_NE(LaunchScriptPath(L"C:\\TEMP", L"", 12, 0), L"C:\\TEMP\\$$temp$$12.bat");
}

TEST(PrivateFolderPath, IsTheScriptsPathWithoutItsExtension) {
    EXPECT_EQ(PrivateFolderPath(L"C:\\TEMP\\$$temp$$12-000000000000000a.bat"), L"C:\\TEMP\\$$temp$$12-000000000000000a");
    EXPECT_EQ(PrivateFolderPath(L"C:\\R&D (x)\\$$temp$$1-ffffffffffffffff.bat"), L"C:\\R&D (x)\\$$temp$$1-ffffffffffffffff");
}

}  // namespace
}  // namespace classdrop
