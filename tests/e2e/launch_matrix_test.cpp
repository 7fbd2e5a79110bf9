// Class folders that break launchers in the wild. Each row drops <folder>\Hello.class the way the
// shell does (or types a path by hand) and expects Hello to run in that folder, in a console that
// waits for a key, with nothing left behind.
#include "launch_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

namespace classdrop::e2e {
namespace {

struct FolderRow {
    const char* Name;
    std::wstring Folder;            // under the workspace folder, or absolute
    std::wstring Argument = {};     // typed in the workspace folder; empty: the class file's path in quotes
    bool ForwardSlashes = false;    // the quoted full path written with '/' instead of '\'
    size_t PathLength = 0;          // pad Folder with subfolders until the class file's path has this length
};

void PrintTo(const FolderRow& row, std::ostream* out) {
    *out << row.Name;
}

// `folder` with subfolders added until `folder`\...\Hello.class is exactly `length` characters long.
std::wstring PaddedFolder(std::wstring folder, size_t length) {
    const size_t fileName = std::wstring_view(L"\\Hello.class").size();
    const auto left = [&] { return length - fileName - folder.size(); };
    if (folder.size() + fileName + 1 == length) {
        folder += L'd';   // one short: too little for another "\d"
    }
    while (folder.size() + fileName < length) {
        size_t letters = std::min<size_t>(left() - 1, 60);
        if (left() - 1 - letters == 1) {
            --letters;   // leave room for a last "\d"
        }
        folder += L'\\' + std::wstring(letters, L'd');
    }
    return folder;
}

class LaunchMatrix : public testing::TestWithParam<FolderRow> {
protected:
    E2eWorkspace workspace;
};

TEST_P(LaunchMatrix, RunsTheClassInItsFolderAndWaitsForAKey) {
    const FolderRow& row = GetParam();
    std::wstring folder = workspace.Resolve(row.Folder);
    if (row.PathLength != 0) {
        folder = PaddedFolder(folder, row.PathLength);
    }
    const std::wstring classFile = (folder.ends_with(L'\\') ? folder : folder + L'\\') + L"Hello.class";
    ASSERT_TRUE(row.PathLength == 0 || classFile.size() == row.PathLength) << Utf8(classFile);
    workspace.AddClassFile(classFile);

    std::wstring argument = row.Argument.empty() ? InQuotes(classFile) : row.Argument;
    if (row.ForwardSlashes) {
        std::replace(argument.begin(), argument.end(), L'\\', L'/');
    }
    LauncherSession& session = workspace.StartLauncher(argument);
    ExpectRun(workspace, session, Runs{.Folder = FolderOf(classFile)}, workspace.TempFolder());
}

// `| < >` and `"` cannot be in a Windows file name: CreateFileW refuses a path holding one
// (ERROR_INVALID_NAME), and under Wine a Unix folder named so is reachable only by its mangled
// short name (e.g. "U_B~~DRU"), which holds none of them. No class file can lie in such a folder;
// the argument table checks that a dropped text holding them ends in the "does not exist" box.
//
// `%` is left out: Wine's cmd expands %NAME% again inside a variable's value (and drops a lone %),
// where Microsoft's cmd takes the value as it is. A folder "%PATH%" would change to the PATH's
// value under Wine only. The unit tests of the script text and the interpreter's environment show
// that the folder reaches cmd only as the value of CLASSDROP_FOLDER, never as script text.
INSTANTIATE_TEST_SUITE_P(Folders, LaunchMatrix,
    testing::Values(
        FolderRow{.Name = "Blanks", .Folder = L"My  Java Classes"},
        // cmd's command separator, escape, grouping and delayed-expansion characters, each alone:
        // unquoted, each of them would split or change the command.
        FolderRow{.Name = "Ampersand", .Folder = L"R&D"},
        FolderRow{.Name = "Caret", .Folder = L"x^y"},
        FolderRow{.Name = "OpenParenthesis", .Folder = L"x(y"},
        FolderRow{.Name = "CloseParenthesis", .Folder = L"x)y"},
        // !PATH! expands only under delayed expansion. Wine's cmd ignores the registry's default
        // for it (HKCU\Software\Microsoft\Command Processor\DelayedExpansion), so this row can
        // catch /V:ON but not a missing /V:OFF; the interpreter's command line is unit-tested.
        FolderRow{.Name = "Exclamation", .Folder = L"x!PATH!y"},
        // cmd's argument delimiters, and the quotes of for /f and of other shells.
        FolderRow{.Name = "Semicolon", .Folder = L"x;y"},
        FolderRow{.Name = "Comma", .Folder = L"x,y"},
        FolderRow{.Name = "Equals", .Folder = L"x=y"},
        FolderRow{.Name = "Apostrophe", .Folder = L"x'y"},
        FolderRow{.Name = "Backquote", .Folder = L"x`y"},
        FolderRow{.Name = "AllMixed", .Folder = L"a & b ^ (c) !d! ; e , f = 'g' `h`"},
        // Names that read as switches to java or cmd once unquoted.
        FolderRow{.Name = "SwitchLike", .Folder = L"-version"},
        FolderRow{.Name = "SwitchLikeDeeper", .Folder = L"-x\\-c"},
        // U+FF0F looks like "/" and becomes one in a best-fit conversion to the ANSI code page.
        FolderRow{.Name = "FullwidthSlash", .Folder = L"\uFF0Fc \uFF0FS"},
        FolderRow{.Name = "DotAndBlank", .Folder = L"a. b"},
        FolderRow{.Name = "InOemCodePage", .Folder = L"\u00DCbung"},
        FolderRow{.Name = "Cyrillic", .Folder = L"\u0416\u0443\u043A"},
        FolderRow{.Name = "Japanese", .Folder = L"\u65E5\u672C"},
        FolderRow{.Name = "SurrogatePair", .Folder = L"Rocket \U0001F680"},
        FolderRow{.Name = "DriveRoot", .Folder = L"C:\\"},
        // The whole class file path 250 characters: cmd and java still take its folder.
        FolderRow{.Name = "NearMaxPath", .Folder = L"deep", .PathLength = 250},
        FolderRow{.Name = "ForwardSlashes", .Folder = L"fwd", .ForwardSlashes = true},
        FolderRow{.Name = "RelativeTypedByHand", .Folder = L"sub", .Argument = L"sub\\Hello.class"},
        FolderRow{.Name = "RelativeWithForwardSlashes", .Folder = L"sub\\fwd", .Argument = L"sub/fwd/Hello.class"}),
    RowName<FolderRow>);

}  // namespace
}  // namespace classdrop::e2e
