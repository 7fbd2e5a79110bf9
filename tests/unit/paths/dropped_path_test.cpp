/*
 * Pins the helpers that turn a dropped class path into a launch target. SplitClassPath cuts it
 * into folder and class name, and WorkingFolder makes that folder usable as a current directory.
 * IsNetworkFolder spots shares, and IsSafeForScript refuses text that no Windows file name can
 * hold. Each test is a table of exact expected results, spelling out empty text, bare drives and
 * long-form prefixes.
 */
#include <gtest/gtest.h>

#include "dropped_path.h"

namespace classdrop {
namespace {

// One expected split: the folder before the last backslash, and the name left once a trailing
// ".class" is removed.
struct SplitCase {
    std::wstring path;
    std::wstring directory;
    std::wstring className;
};

TEST(SplitClassPath, SplitsAtTheLastBackslashAfterRemovingTheClassExtension) {
    // Example: "C:\\Hello.class" loses ".class" in any letter case, leaving "C:\\Hello". Its last
    // backslash then splits it into "C:" and "Hello". A trailing backslash gives an empty name,
    // and a single leading one gives an empty folder.
    const SplitCase cases[] = {
        {L"C:\\My Classes\\Hello.class", L"C:\\My Classes", L"Hello"},
        {L"C:\\Work\\Hello.CLASS", L"C:\\Work", L"Hello"},
        {L"C:\\Work\\Hello.Class", L"C:\\Work", L"Hello"},
        {L"C:\\Hello.class", L"C:", L"Hello"},
        {L"C:\\Work\\App.jar", L"C:\\Work", L"App.jar"},
        {L"C:\\Work\\Hello.class.txt", L"C:\\Work", L"Hello.class.txt"},
        {L"C:\\Work\\.class", L"C:\\Work", L""},
        {L"\\\\Server\\Share\\Hello.class", L"\\\\Server\\Share", L"Hello"},
        {L"C:\\Work\\", L"C:\\Work", L""},
        {L"\\Hello.class", L"", L"Hello"},
        // Shorter than the extension, or without any backslash: the whole text is the name.
        {L"class", L"", L"class"},
        {L"Hello.class", L"", L"Hello"},
        {L"", L"", L""},
        // Only the tail of the whole path is tested, and the dot belongs to the extension.
        {L"C:\\x.class\\Hello", L"C:\\x.class", L"Hello"},
        {L"C:\\Work\\Helloclass", L"C:\\Work", L"Helloclass"},
        // Characters outside the BMP are surrogate pairs on Windows; they pass through whole.
        {L"C:\\R&D ^(x)! \u00dcbung \u0416\u0443\u043a \U0001F680\\Gr\u00fc\u00df.class",
         L"C:\\R&D ^(x)! \u00dcbung \u0416\u0443\u043a \U0001F680", L"Gr\u00fc\u00df"},
        {L"C:\\Work\\\U0001F680.class", L"C:\\Work", L"\U0001F680"},
    };
    for (const SplitCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "path: " << row.path);
        const LaunchTarget target = SplitClassPath(row.path);
        EXPECT_EQ(target.Directory, row.directory);
        EXPECT_EQ(target.ClassName, row.className);
    }
}

// A folder split from "C:\\Hello.class" is just "C:", which on Windows means the drive's current
// folder rather than its root, so a backslash is added. An empty folder becomes "\\".
TEST(WorkingFolder, TurnsABareDriveIntoItsRoot) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:", L"C:\\"},
        {L"z:", L"z:\\"},
        {L"C:\\My Classes", L"C:\\My Classes"},
        {L"\\\\Server\\Share", L"\\\\Server\\Share"},
        {L"", L"\\"},
        // Only a letter and a colon is a drive.
        {L"1:", L"1:"},
    };
    for (const auto& [directory, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "directory: " << directory);
        EXPECT_EQ(WorkingFolder(directory), expected);
    }
}

TEST(IsNetworkFolder, RecognisesUncFolders) {
    EXPECT_TRUE(IsNetworkFolder(L"\\\\Server\\Share"));
    EXPECT_TRUE(IsNetworkFolder(L"\\\\Server\\Share\\sub"));
    EXPECT_FALSE(IsNetworkFolder(L"C:\\Server"));
    EXPECT_FALSE(IsNetworkFolder(L"\\Server"));
    EXPECT_FALSE(IsNetworkFolder(L""));
}

// After the "\\\\?\\" prefix, two leading backslashes no longer mean a share; only the "UNC\\"
// form after it does.
TEST(IsNetworkFolder, TellsAShareFromADriveInTheLongForm) {
    const std::pair<std::wstring, bool> cases[] = {
        {L"\\\\server\\share", true},
        {L"\\\\?\\UNC\\server\\share", true},
        {L"\\\\?\\C:\\Work", false},
        {L"C:\\Work", false},
    };
    for (const auto& [folder, network] : cases) {
        SCOPED_TRACE(testing::Message() << "folder: " << folder);
        EXPECT_EQ(IsNetworkFolder(folder), network);
    }
}

TEST(IsSafeForScript, RejectsTextThatNoWindowsFileNameHolds) {
    // Shell-special characters such as & ^ % ! are accepted because file names may hold them,
    // while quotes, line breaks, tabs and NUL are refused. The NUL row passes its length, 21, so
    // the string is not cut short at the NUL.
    const std::pair<std::wstring, bool> cases[] = {
        {L"C:\\My Classes\\Hello.class", true},
        {L"C:\\R&D ^(x)! %PATH% ;,='`\\Hello.class", true},
        {L"C:\\\u00dcbung \u65e5\u672c \U0001F600\\Hello.class", true},
        {L"C:\\a\" & calc & \"\\Hello.class", false},
        {L"\"C:\\Work\\Hello.class", false},
        {L"C:\\Work\r\nnotepad\\Hello.class", false},
        {std::wstring(L"C:\\Work\0x\\Hello.class", 21), false},
        {L"C:\\Work\tTab\\Hello.class", false},
    };
    for (const auto& [path, launchable] : cases) {
        SCOPED_TRACE(testing::Message() << "path: " << path);
        EXPECT_EQ(IsSafeForScript(path), launchable);
    }
}

}  // namespace
}  // namespace classdrop
