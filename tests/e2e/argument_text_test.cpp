// Argument texts that break launchers in the wild: what reaches the launcher after its own name,
// from a drop, several drops, a hand-typed command or a quoting slip; and class files that exist
// but are odd. Each row either runs its class or explains itself in a box and runs nothing.
#include "launch_checks.h"

#include "file_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace classdrop::e2e {
namespace {

using test_support::MakeFolderTree;
using test_support::OpenWithoutSharing;
using test_support::UniqueHandle;

constexpr wchar_t kNoArgumentText[] = L"Drop a .class file with a main(String[]) method to this icon.";
constexpr wchar_t kNoFileText[] = L"The following file does not exist:\r";
constexpr wchar_t kNotAClassText[] = L"The following file is not a valid Java class file:\r";

struct ArgumentRow {
    const char* Name;
    std::wstring ArgumentText;                  // after the launcher's name; "{W}": the workspace folder
    std::vector<std::wstring> ClassFiles = {};  // made first, under the workspace folder
    bool EmptyClassFiles = false;               // made with no bytes at all
    std::wstring DeclaredName = {};             // what the class files declare; empty: their file names
    bool LockFirstClassFile = false;            // held open, shared with no one, while the launcher runs
    std::wstring Folder = {};                   // a folder made first, under the workspace folder
    Outcome Expected = {};
};

void PrintTo(const ArgumentRow& row, std::ostream* out) {
    *out << row.Name;
}

class ArgumentText : public testing::TestWithParam<ArgumentRow> {
protected:
    E2eWorkspace workspace;
};

TEST_P(ArgumentText, RunsTheClassOrExplainsInABox) {
    const ArgumentRow& row = GetParam();
    for (const auto& classFile : row.ClassFiles) {
        if (row.EmptyClassFiles) {
            workspace.AddFile(workspace.Resolve(classFile), "");
        } else {
            workspace.AddClassFile(workspace.Resolve(classFile), row.DeclaredName);
        }
    }
    if (!row.Folder.empty()) {
        MakeFolderTree(workspace.Resolve(row.Folder));
    }
    std::optional<UniqueHandle> lock;
    if (row.LockFirstClassFile) {
        lock = OpenWithoutSharing(workspace.Resolve(row.ClassFiles.front()));
    }

    LauncherSession& session = workspace.StartLauncher(workspace.Expand(row.ArgumentText));
    ExpectOutcome(workspace, session, row.Expected, workspace.TempFolder());
}

INSTANTIATE_TEST_SUITE_P(Texts, ArgumentText,
    testing::Values(
        ArgumentRow{.Name = "NoArgument",
            .ArgumentText = L"",
            .Expected = ShowsBox{.Text = kNoArgumentText, .ExitCode = 1}},
        ArgumentRow{.Name = "OnlyBlanks",
            .ArgumentText = L" \t ",
            .Expected = ShowsBox{.Text = kNoArgumentText, .ExitCode = 1}},
        ArgumentRow{.Name = "MissingFile",
            .ArgumentText = L"\"{W}\\Missing.class\"",
            .Expected = ShowsBox{.Text = kNoFileText + std::wstring(L"{W}\\Missing.class"), .ExitCode = 2}},
        ArgumentRow{.Name = "MissingFileTypedByHand",
            .ArgumentText = L"Missing.class",
            .Expected = ShowsBox{.Text = kNoFileText + std::wstring(L"Missing.class"), .ExitCode = 2}},
        ArgumentRow{.Name = "MissingPathWithBlanks",
            .ArgumentText = L"\"{W}\\No Such Folder\\Hello World.class\"",
            .Expected = ShowsBox{
                .Text = kNoFileText + std::wstring(L"{W}\\No Such Folder\\Hello World.class"), .ExitCode = 2}},
        ArgumentRow{.Name = "FolderDropped",
            .ArgumentText = L"\"{W}\\Dropped\"",
            .Folder = L"Dropped",
            .Expected = ShowsBox{.Text = kNoFileText + std::wstring(L"{W}\\Dropped"), .ExitCode = 2}},
        // Characters no Windows name can hold: the text names no file, and nothing of it runs.
        ArgumentRow{.Name = "CharactersNoNameCanHold",
            .ArgumentText = L"\"{W}\\a|b<c>d\\Hello.class\"",
            .Expected = ShowsBox{.Text = kNoFileText + std::wstring(L"{W}\\a|b<c>d\\Hello.class"), .ExitCode = 2}},
        // A lone quote, and an empty pair, both unquote to an empty path.
        ArgumentRow{.Name = "LoneQuote",
            .ArgumentText = L"\"",
            .Expected = ShowsBox{.Text = kNoFileText, .ExitCode = 2}},
        ArgumentRow{.Name = "TwoQuotes",
            .ArgumentText = L"\"\"",
            .Expected = ShowsBox{.Text = kNoFileText, .ExitCode = 2}},
        // Only a closing quote removes the opening one: the path keeps its quote and names no file.
        ArgumentRow{.Name = "QuoteAtStartOnly",
            .ArgumentText = L"\"{W}\\Classes\\Hello.class",
            .ClassFiles = {L"Classes\\Hello.class"},
            .Expected = ShowsBox{.Text = kNoFileText + std::wstring(L"\"{W}\\Classes\\Hello.class"), .ExitCode = 2}},
        // Blanks around the whole argument go first, so the text ends with its closing quote again.
        ArgumentRow{.Name = "BlankAfterClosingQuote",
            .ArgumentText = L"\"{W}\\Classes\\Hello.class\" ",
            .ClassFiles = {L"Classes\\Hello.class"},
            .Expected = Runs{.Folder = L"Classes"}},
        ArgumentRow{.Name = "BlankBeforeClosingQuote",
            .ArgumentText = L"\"{W}\\Classes\\Hello.class \"",
            .ClassFiles = {L"Classes\\Hello.class"},
            .Expected = Runs{.Folder = L"Classes"}},
        // Several files dropped at once reach the launcher as one text; all must exist, or the
        // first that does not is named and none runs (two that do are in java_launch_test.cpp).
        ArgumentRow{.Name = "SeveralFilesOneMissing",
            .ArgumentText = L"\"{W}\\Two Files\\A.class\" \"{W}\\Two Files\\Gone.class\" \"{W}\\Two Files\\B.class\"",
            .ClassFiles = {L"Two Files\\A.class", L"Two Files\\B.class"},
            .Expected = ShowsBox{.Text = kNoFileText + std::wstring(L"{W}\\Two Files\\Gone.class"), .ExitCode = 2}},
        // None exists: the whole text may be one path with blanks, typed without quotes.
        ArgumentRow{.Name = "UnquotedPathWithBlanksMissing",
            .ArgumentText = L"{W}\\Not Here\\A.class",
            .Expected = ShowsBox{.Text = kNoFileText + std::wstring(L"{W}\\Not Here\\A.class"), .ExitCode = 2}},
        // Another program holds the class file open without sharing: it cannot be read now.
        ArgumentRow{.Name = "LockedClassFile",
            .ArgumentText = L"\"{W}\\Locked\\Hello.class\"",
            .ClassFiles = {L"Locked\\Hello.class"},
            .LockFirstClassFile = true,
            .Expected = ShowsBox{.Text = kNoFileText + std::wstring(L"{W}\\Locked\\Hello.class"), .ExitCode = 2}},
        // It opens, but declares no class: the launcher reads the name a class file declares.
        ArgumentRow{.Name = "ZeroLengthClassFile",
            .ArgumentText = L"\"{W}\\Empty\\Hello.class\"",
            .ClassFiles = {L"Empty\\Hello.class"},
            .EmptyClassFiles = true,
            .Expected = ShowsBox{.Text = kNotAClassText + std::wstring(L"{W}\\Empty\\Hello.class"), .ExitCode = 6}},
        // The name the class declares decides: java runs the dotted name from the package's root.
        ArgumentRow{.Name = "ClassInPackage",
            .ArgumentText = L"\"{W}\\Project Out\\com\\example\\Hello.class\"",
            .ClassFiles = {L"Project Out\\com\\example\\Hello.class"},
            .DeclaredName = L"com/example/Hello",
            .Expected = Runs{.Folder = L"Project Out", .ClassName = L"com.example.Hello"}},
        ArgumentRow{.Name = "UpperCaseExtension",
            .ArgumentText = L"\"{W}\\Upper\\Hello.CLASS\"",
            .ClassFiles = {L"Upper\\Hello.CLASS"},
            .Expected = Runs{.Folder = L"Upper"}}),
    RowName<ArgumentRow>);

}  // namespace
}  // namespace classdrop::e2e
