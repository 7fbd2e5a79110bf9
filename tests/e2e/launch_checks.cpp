#include "launch_checks.h"

#include "file_system.h"
#include "message_box_driver.h"
#include "text_encoding.h"

namespace classdrop::e2e {

using namespace test_support;

namespace {

constexpr std::wstring_view kScriptPlaceholder = L"{script}";

// The screen rows a line takes: cut at the console's width, the last piece filled with blanks.
void AppendRows(std::vector<std::wstring>& rows, const std::wstring& line, size_t width) {
    for (size_t start = 0; start < line.size(); start += width) {
        std::wstring row = line.substr(start, width);
        row.resize(width, L' ');
        rows.push_back(row);
    }
}

bool IsBlank(const std::wstring& row) {
    return row.find_first_not_of(L' ') == std::wstring::npos;
}

// The rows as lines of text, for a readable comparison (gtest shows the lines that differ).
std::string Lines(const std::vector<std::wstring>& rows) {
    std::wstring text;
    for (const auto& row : rows) {
        text += row.substr(0, row.find_last_not_of(L' ') + 1) + L'\n';
    }
    return Utf8(text);
}

}  // namespace

std::string Utf8(const std::wstring& text) {
    return Utf16ToUtf8(text);
}

void ExpectShows(const ConsoleScreen& screen, const std::wstring& words) {
    EXPECT_TRUE(screen.Shows(words)) << "the console does not show: " << Utf8(words) << "\n--- it shows ---\n"
                                     << Utf8(screen.Text());
}

void ExpectEndsAfterKey(E2eWorkspace& workspace, LauncherSession& session, DWORD exitCode) {
    ASSERT_TRUE(session.PressKey());
    ASSERT_TRUE(session.Launcher().WaitForExit(kExitTimeout)) << "the launcher did not end after the key";
    EXPECT_EQ(session.Launcher().ExitCode(), exitCode);
    EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{}) << "something is left in TEMP";
}

std::wstring FolderOf(const std::wstring& classFile) {
    const std::wstring folder = classFile.substr(0, classFile.rfind(L'\\'));
    return folder.size() == 2 && folder[1] == L':' ? folder + L'\\' : folder;
}

void ExpectConsoleShowsOnly(const E2eWorkspace& workspace, const LauncherSession& session, const Runs& expected) {
    const ConsoleScreen& screen = session.LastScreen();
    ASSERT_FALSE(screen.Rows.empty()) << "the console was never read";
    const size_t width = screen.Rows.front().size();
    // What cmd echoes and java prints, in order: its prompt shows the folder cmd was started in
    // (java's own), then the change of folder and java by full path. Blank rows aside, nothing
    // else may be there: an error line or any other program's output means the script did more
    // than it should.
    const std::wstring folder = workspace.Resolve(expected.Folder);
    std::vector<std::wstring> expectedRows;
    AppendRows(expectedRows, folder + L">cd /d \"" + folder + L"\" && \"" + workspace.StandInJava() +
        L"\" \"" + expected.ClassName + L"\"", width);
    AppendRows(expectedRows, L"stand-in java: " + expected.ClassName + L" in " + folder, width);
    std::vector<std::wstring> shownRows;
    for (const auto& row : screen.Rows) {
        if (!IsBlank(row)) {
            shownRows.push_back(row);
        }
    }
    ASSERT_FALSE(shownRows.empty());
    EXPECT_TRUE(shownRows.back().starts_with(kPausePrompt)) << "the last line is not the pause prompt";
    shownRows.pop_back();
    // The empty line before the pause is "echo(", which Wine's cmd prints as "(" (Microsoft's
    // prints an empty line); "echo." would not do on Windows, where a file named "echo" beside the
    // class breaks it.
    if (!shownRows.empty() && shownRows.back().starts_with(L"( ") && IsBlank(shownRows.back().substr(1))) {
        shownRows.pop_back();
    }
    EXPECT_EQ(Lines(shownRows), Lines(expectedRows)) << "the console shows more or other than this launch";
}

void ExpectPaused(LauncherSession& session) {
    if (!session.WaitForPause(kConsoleTimeout)) {
        const auto box = WaitForMessageBox(session.Launcher().Id(), 0ms);
        FAIL() << "no pause prompt in the console" << (box ? "; the launcher shows a box: " + Utf8(box->Text) : "");
    }
}

void ExpectWaitingWithScript(const LauncherSession& session, const std::wstring& scriptFolder) {
    EXPECT_FALSE(session.Launcher().HasEnded()) << "the launcher must wait while the console waits";
    EXPECT_EQ(LaunchScriptsIn(scriptFolder, session.Launcher().Id()).size(), 1u)
        << "no script " << Utf8(RunFileNamePrefix(session.Launcher().Id())) << "<random>.bat in " << Utf8(scriptFolder);
}

void ExpectScriptGone(const LauncherSession& session, const std::wstring& scriptFolder) {
    const std::wstring prefix = RunFileNamePrefix(session.Launcher().Id());
    for (const std::wstring& name : FolderEntries(scriptFolder)) {
        EXPECT_FALSE(name.starts_with(prefix)) << "left in " << Utf8(scriptFolder) << ": " << Utf8(name);
    }
}

namespace {

// `shown` is `expected` with "{script}" standing for a script of the launcher in `scriptFolder`.
bool ShowsScriptPath(const std::wstring& shown, const std::wstring& expected, const std::wstring& scriptFolder,
    DWORD launcherId) {
    const size_t at = expected.find(kScriptPlaceholder);
    if (at == std::wstring::npos) {
        return shown == expected;
    }
    const std::wstring before = expected.substr(0, at) + scriptFolder +
        (scriptFolder.ends_with(L'\\') ? L"" : L"\\");
    const std::wstring after = expected.substr(at + kScriptPlaceholder.size());
    const size_t nameLength = RunFileNamePrefix(launcherId).size() + 16 + 4;
    return shown.size() == before.size() + nameLength + after.size() && shown.starts_with(before) &&
        IsLaunchScriptName(std::wstring_view(shown).substr(before.size(), nameLength), launcherId) &&
        shown.ends_with(after);
}

}  // namespace

void ExpectRun(E2eWorkspace& workspace, LauncherSession& session, const Runs& expected,
    const std::wstring& scriptFolder) {
    ASSERT_NO_FATAL_FAILURE(ExpectPaused(session));

    const auto runs = workspace.StandInRuns();
    ASSERT_EQ(runs.size(), 1u) << "java must run exactly once";
    const std::wstring folder = workspace.Resolve(expected.Folder);
    EXPECT_TRUE(SamePath(runs[0].Folder, folder))
        << "java ran in " << Utf8(runs[0].Folder) << "\n  expected " << Utf8(folder);
    EXPECT_EQ(runs[0].Arguments, std::vector<std::wstring>{expected.ClassName});
    ExpectConsoleShowsOnly(workspace, session, expected);
    ExpectWaitingWithScript(session, scriptFolder);

    ExpectEndsWithoutScript(session, scriptFolder, [&] { return session.PressKey(); });
    EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{}) << "the workspace's TEMP must be left empty";
}

void ExpectBox(E2eWorkspace& workspace, LauncherSession& session, const ShowsBox& expected,
    const std::wstring& scriptFolder) {
    const auto box = WaitForMessageBox(session.Launcher().Id(), kBoxTimeout);
    ASSERT_TRUE(box) << "no message box";
    EXPECT_EQ(box->Title, L"Error");
    const std::wstring text = workspace.Expand(expected.Text);
    const DWORD launcherId = session.Launcher().Id();
    if (expected.SystemError) {
        const size_t errorAt = box->Text.rfind(L"\r(error ");
        EXPECT_TRUE(errorAt != std::wstring::npos && box->Text.ends_with(L")") &&
            ShowsScriptPath(box->Text.substr(0, errorAt), text, scriptFolder, launcherId))
            << "box text: " << Utf8(box->Text) << "\n  expected: " << Utf8(text) << "\\r(error N: ...)";
    } else {
        EXPECT_TRUE(ShowsScriptPath(box->Text, text, scriptFolder, launcherId))
            << "box text: " << Utf8(box->Text) << "\n  expected: " << Utf8(text);
    }

    ASSERT_TRUE(DismissMessageBox(box->Window));
    ASSERT_TRUE(session.Launcher().WaitForExit(kExitTimeout)) << "the launcher did not end after OK";
    EXPECT_EQ(session.Launcher().ExitCode(), expected.ExitCode);
    EXPECT_FALSE(workspace.StandInRan()) << "java must not run";
    ExpectScriptGone(session, scriptFolder);
    EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{}) << "nothing may be left in the workspace's TEMP";
}

void ExpectOutcome(E2eWorkspace& workspace, LauncherSession& session, const Outcome& expected,
    const std::wstring& scriptFolder) {
    if (const auto* runs = std::get_if<Runs>(&expected)) {
        ExpectRun(workspace, session, *runs, scriptFolder);
    } else {
        ExpectBox(workspace, session, std::get<ShowsBox>(expected), scriptFolder);
    }
}

LaunchOptions WithOnlyTheWorkspacesPlaces(const E2eWorkspace& workspace) {
    for (const wchar_t* folder : {L"Program Files", L"Program Files (x86)", L"Local", L"Profile"}) {
        test_support::MakeFolderTree(workspace.Resolve(folder));
    }
    return LaunchOptions{.Environment = {{L"PATH", kPathWithoutJava}, {L"JAVA_HOME", std::nullopt},
        {L"CLASSPATH", std::nullopt}, {L"ProgramW6432", workspace.Resolve(L"Program Files")},
        {L"ProgramFiles", workspace.Resolve(L"Program Files")},
        {L"ProgramFiles(x86)", workspace.Resolve(L"Program Files (x86)")}, {L"LOCALAPPDATA", workspace.Resolve(L"Local")},
        {L"USERPROFILE", workspace.Resolve(L"Profile")}, {L"PATH_TO_FX", std::nullopt}, {L"SCOOP", std::nullopt},
        {L"CLASSDROP_DEBUG", std::nullopt}}};
}

}  // namespace classdrop::e2e
