// What the end-to-end tables expect of a launch, and the checks that hold for every launch of a
// kind, shared by the tables so that each row states only what makes it different.
#pragma once

#include "e2e_workspace.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <variant>

namespace classdrop::e2e {

using namespace std::chrono_literals;

// Wine under Xvfb takes seconds to open a console or a box, more with several launches at once on
// two cores; these only bound a hang.
inline constexpr std::chrono::milliseconds kConsoleTimeout = 120s;
inline constexpr std::chrono::milliseconds kBoxTimeout = 60s;
inline constexpr std::chrono::milliseconds kExitTimeout = 30s;

// The launch runs: java runs `ClassName` in `Folder` (under the workspace folder, or absolute).
struct Runs {
    std::wstring Folder;
    std::wstring ClassName = L"Hello";
};

// The launch stops with an "Error" box: its text ("{W}" stands for the workspace folder,
// "{script}" for the launch script's path) and the exit code once OK is pressed. With
// SystemError the text goes on with "\r(error <number>: <the system's text>)".
struct ShowsBox {
    std::wstring Text;
    DWORD ExitCode = 0;
    bool SystemError = false;
};

using Outcome = std::variant<Runs, ShowsBox>;

// Every launch that runs: the console pauses, java ran exactly once, in the class's folder, with
// the class name as its only argument; the console shows that and nothing else ran in it; the
// launcher waits while the console waits, its script in `scriptFolder`; after a key it ends with
// 0, cmd has ended, and the script is gone.
void ExpectRun(E2eWorkspace& workspace, LauncherSession& session, const Runs& expected,
    const std::wstring& scriptFolder);

// Every launch that stops with a box: the box says what `expected` says, OK ends the launcher with
// its exit code, java never ran and no script is left in `scriptFolder`.
void ExpectBox(E2eWorkspace& workspace, LauncherSession& session, const ShowsBox& expected,
    const std::wstring& scriptFolder);

void ExpectOutcome(E2eWorkspace& workspace, LauncherSession& session, const Outcome& expected,
    const std::wstring& scriptFolder);

// The parts of ExpectRun, for tests that drive several launches or a fault in between.
//   The console shows the pause prompt (else the failure names the box the launcher shows, if any).
void ExpectPaused(LauncherSession& session);
//   The console, read at the pause, shows exactly the launch of this class and nothing else.
void ExpectConsoleShowsOnly(const E2eWorkspace& workspace, const LauncherSession& session, const Runs& expected);
//   The launcher still runs while its console waits, and its script is in place.
void ExpectWaitingWithScript(const LauncherSession& session, const std::wstring& scriptFolder);
//   After `end` (a key press, say) the launcher ends with 0 and its script is gone.
template <typename End>
void ExpectEndsWithoutScript(LauncherSession& session, const std::wstring& scriptFolder, End&& end);

// The console shows these words (also across a wrapped line); else the failure shows the console.
void ExpectShows(const test_support::ConsoleScreen& screen, const std::wstring& words);

// After a key in the console at its pause, the launcher ends with `exitCode` and TEMP is empty.
void ExpectEndsAfterKey(E2eWorkspace& workspace, LauncherSession& session, DWORD exitCode = 0);

[[nodiscard]] std::string Utf8(const std::wstring& text);

// The folder the shell's drop puts java in for a class file: everything before the last backslash,
// "C:\" for a file at a drive root.
[[nodiscard]] std::wstring FolderOf(const std::wstring& classFile);

// Each table row is a test of its own, named by the row.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& row) {
    return row.param.Name;
}

// ---------------------------------------------------------------------------------------------

void ExpectScriptGone(const LauncherSession& session, const std::wstring& scriptFolder);

template <typename End>
void ExpectEndsWithoutScript(LauncherSession& session, const std::wstring& scriptFolder, End&& end) {
    ASSERT_TRUE(end()) << "could not end the console's wait";
    ASSERT_TRUE(session.Launcher().WaitForExit(kExitTimeout)) << "the launcher did not end after the console";
    EXPECT_EQ(session.Launcher().ExitCode(), 0u);
    EXPECT_TRUE(session.Interpreter()->WaitForExit(kExitTimeout)) << "cmd still runs";
    ExpectScriptGone(session, scriptFolder);
}

// A PATH with Windows' own folders only: no java.exe anywhere on it.
inline const std::wstring kPathWithoutJava = L"C:\\windows\\system32;C:\\windows";

// Every place the launcher looks for a Java or an OpenJFX SDK is a folder of the workspace
// (Program Files, Program Files (x86), Local, Profile, made here) or unset, so that nothing of the
// machine's own can take part: the options that say so.
[[nodiscard]] LaunchOptions WithOnlyTheWorkspacesPlaces(const E2eWorkspace& workspace);

}  // namespace classdrop::e2e
