// TEMP values that break launchers in the wild. The script goes to TEMP, or where GetTempPathW
// points when TEMP is empty or unset (TMP, then USERPROFILE, then the Windows folder: the order
// Windows documents and Wine follows). Each row runs its class with the script appearing and
// disappearing in that folder, or stops with a box before java runs.
#include "launch_checks.h"

#include "file_system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <ostream>
#include <string>

namespace classdrop::e2e {
namespace {

using test_support::LaunchScriptsIn;
using test_support::MakeFolderTree;
using test_support::WriteFileBytes;

constexpr wchar_t kNotWrittenText[] = L"The launch script could not be written:\r{script}";
constexpr std::wstring_view kWindowsFolderPlaceholder = L"{windows}";

// The script's folder before the launch.
enum class Before {
    Made,      // the test makes it
    Missing,   // nothing there (and nothing after)
    AFile,     // a file of that name
    There,     // a folder of the system's
};

struct TempRow {
    const char* Name;
    // TEMP, TMP, USERPROFILE as the launcher gets them ("{W}": the workspace folder; std::nullopt:
    // unset). TEMP is always named: the workspace's own TEMP is the default.
    EnvironmentOverrides Environment;
    // Where the script must appear: "{W}..." or "{windows}" (GetWindowsDirectoryW).
    std::wstring ScriptFolder;
    Before ScriptFolderBefore = Before::Made;
    Outcome Expected = Runs{.Folder = L"Classes"};
};

void PrintTo(const TempRow& row, std::ostream* out) {
    *out << row.Name;
}

std::wstring WindowsFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    GetWindowsDirectoryW(folder, MAX_PATH + 1);
    return folder;
}

class TempFolder : public testing::TestWithParam<TempRow> {
protected:
    E2eWorkspace workspace;
};

TEST_P(TempFolder, ScriptComesAndGoesThereOrABoxSaysWhy) {
    const TempRow& row = GetParam();
    LaunchOptions options;
    for (const auto& [name, value] : row.Environment) {
        options.Environment.insert_or_assign(name, value ? std::optional(workspace.Expand(*value)) : std::nullopt);
    }
    std::wstring scriptFolder = workspace.Expand(row.ScriptFolder);
    if (scriptFolder == kWindowsFolderPlaceholder) {
        scriptFolder = WindowsFolder();
    }
    if (row.ScriptFolderBefore == Before::Made) {
        MakeFolderTree(scriptFolder);
    } else if (row.ScriptFolderBefore == Before::AFile) {
        WriteFileBytes(scriptFolder, "not a folder");
    }
    const std::wstring classFile = workspace.Resolve(L"Classes\\Hello.class");
    workspace.AddClassFile(classFile);

    LauncherSession& session = workspace.StartLauncher(InQuotes(classFile), options);
    ExpectOutcome(workspace, session, row.Expected, scriptFolder);
    if (!scriptFolder.starts_with(workspace.Folder())) {   // a shared folder: leave nothing there
        for (const std::wstring& script : LaunchScriptsIn(scriptFolder, session.Launcher().Id())) {
            workspace.RemoveAtEnd(script);
        }
    }
    if (row.ScriptFolderBefore == Before::Missing) {
        EXPECT_FALSE(test_support::FolderExists(scriptFolder)) << "the launcher must not make TEMP";
    }
}

INSTANTIATE_TEST_SUITE_P(Values, TempFolder,
    testing::Values(
        TempRow{.Name = "Blanks",
            .Environment = {{L"TEMP", L"{W}\\Local  Temp"}},
            .ScriptFolder = L"{W}\\Local  Temp"},
        TempRow{.Name = "Ampersand",
            .Environment = {{L"TEMP", L"{W}\\R&D Temp"}},
            .ScriptFolder = L"{W}\\R&D Temp"},
        // A user name outside every code page, as in C:\Users\<name>\AppData\Local\Temp.
        TempRow{.Name = "NonAscii",
            .Environment = {{L"TEMP", L"{W}\\J\u00FCrgen \u0416\u0443\u043A \u65E5\u672C \U0001F680"}},
            .ScriptFolder = L"{W}\\J\u00FCrgen \u0416\u0443\u043A \u65E5\u672C \U0001F680"},
        TempRow{.Name = "TrailingBackslash",
            .Environment = {{L"TEMP", L"{W}\\Trailing\\"}},
            .ScriptFolder = L"{W}\\Trailing\\"},
        TempRow{.Name = "UnsetUsesTmp",
            .Environment = {{L"TEMP", std::nullopt}, {L"TMP", L"{W}\\Tmp"}},
            .ScriptFolder = L"{W}\\Tmp"},
        TempRow{.Name = "EmptyUsesTmp",
            .Environment = {{L"TEMP", L""}, {L"TMP", L"{W}\\Tmp"}},
            .ScriptFolder = L"{W}\\Tmp"},
        TempRow{.Name = "TempAndTmpUnsetUseUserProfile",
            .Environment = {{L"TEMP", std::nullopt}, {L"TMP", std::nullopt}, {L"USERPROFILE", L"{W}\\Profile"}},
            .ScriptFolder = L"{W}\\Profile"},
        TempRow{.Name = "NoneSetUsesWindowsFolder",
            .Environment = {{L"TEMP", std::nullopt}, {L"TMP", std::nullopt}, {L"USERPROFILE", std::nullopt}},
            .ScriptFolder = std::wstring(kWindowsFolderPlaceholder),
            .ScriptFolderBefore = Before::There},
        TempRow{.Name = "FolderDoesNotExist",
            .Environment = {{L"TEMP", L"{W}\\No Such Temp"}},
            .ScriptFolder = L"{W}\\No Such Temp",
            .ScriptFolderBefore = Before::Missing,
            .Expected = ShowsBox{.Text = kNotWrittenText, .ExitCode = 3, .SystemError = true}},
        TempRow{.Name = "NamesAFile",
            .Environment = {{L"TEMP", L"{W}\\temp.txt"}},
            .ScriptFolder = L"{W}\\temp.txt",
            .ScriptFolderBefore = Before::AFile,
            .Expected = ShowsBox{.Text = kNotWrittenText, .ExitCode = 3, .SystemError = true}},
        // A folder that cannot be written, honestly: the tests run as root, and Wine lets root write
        // through file permissions and the read-only attribute alike. Linux's sysfs (Z:\sys) takes
        // no new files from anyone, so Wine reports access denied there as Windows would for a
        // folder the user may not write.
        TempRow{.Name = "CannotBeWritten",
            .Environment = {{L"TEMP", L"Z:\\sys"}},
            .ScriptFolder = L"Z:\\sys",
            .ScriptFolderBefore = Before::There,
            .Expected = ShowsBox{.Text = kNotWrittenText, .ExitCode = 3, .SystemError = true}}),
    RowName<TempRow>);

}  // namespace
}  // namespace classdrop::e2e
