// A program ended while it runs: its console keeps what it printed and says how it ended, until
// the user presses a key; nothing of the run is left in TEMP. The stand-in java prints its line
// and runs on until the test ends it, with the exit code each way of ending gives on Windows.
//
// What Wine cannot show: on Microsoft's cmd, Ctrl+C while java runs asks "Terminate batch job
// (Y/N)?" once java has ended; with Y the script stops before its pause and cmd, started with /K,
// stays at its prompt with the program's output. Wine's cmd asks nothing: Ctrl+C ends it at once,
// with /C and /K alike, and the console closes (the CtrlC test below shows that, and that the
// launcher still cleans up). The command line's /K and every script's ending ("@exit" only after
// the pause) are the unit tests' part (interpreter_command_test, run_files_test).
#include "launch_checks.h"

#include "child_process.h"
#include "console_driver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>

namespace classdrop::e2e {
namespace {

using test_support::ConsoleAttachment;
using test_support::WaitForChildProcess;

constexpr std::wstring_view kRunsOnLine = L"stand-in java runs until it is ended";

struct EndedRow {
    const char* Name;
    DWORD ExitCode;       // what java ends with
    std::wstring Words;   // what the console says of it
};

void PrintTo(const EndedRow& row, std::ostream* out) {
    *out << row.Name;
}

class ProgramEndedWhileItRuns : public testing::TestWithParam<EndedRow> {
protected:
    E2eWorkspace workspace;
};

// Starts the launcher on an endless class and waits until its java runs and has printed its line.
// Returns java's process id, 0 on failure.
DWORD StartEndlessProgram(E2eWorkspace& workspace, LauncherSession*& session) {
    const std::wstring classFile = workspace.Resolve(L"Loops\\Endless.class");
    workspace.AddClassFile(classFile);
    LaunchOptions options;
    options.Environment.insert_or_assign(L"CLASSDROP_STAND_IN_RUNS_ON", L"1");
    session = &workspace.StartLauncher(InQuotes(classFile), options);
    const auto cmd = WaitForChildProcess(session->Launcher().Id(), L"cmd.exe", kConsoleTimeout);
    if (!cmd) return 0;
    const auto java = WaitForChildProcess(cmd->Id(), L"java.exe", kConsoleTimeout);
    if (!java) return 0;
    // The stand-in records its run after printing its line, and runs on after recording it.
    const bool recorded = test_support::WaitUntil([&] { return workspace.StandInRuns().size() == 1; }, kConsoleTimeout);
    return recorded ? java->Id() : 0;
}

TEST_P(ProgramEndedWhileItRuns, LeavesItsOutputInTheConsoleUntilAKey) {
    const EndedRow& row = GetParam();
    LauncherSession* session = nullptr;
    const DWORD java = StartEndlessProgram(workspace, session);
    ASSERT_NE(java, 0u) << "java did not start and print its line";
    EXPECT_FALSE(session->Launcher().HasEnded());

    const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, java);
    ASSERT_NE(process, nullptr);
    const BOOL ended = TerminateProcess(process, row.ExitCode);
    CloseHandle(process);
    ASSERT_TRUE(ended);

    ASSERT_NO_FATAL_FAILURE(ExpectPaused(*session));
    const test_support::ConsoleScreen& screen = session->LastScreen();
    ExpectShows(screen, L"stand-in java: Endless in " + workspace.Resolve(L"Loops"));
    ExpectShows(screen, std::wstring(kRunsOnLine));
    ExpectShows(screen, row.Words);
    ExpectWaitingWithScript(*session, workspace.TempFolder());
    ExpectEndsAfterKey(workspace, *session);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProgramEndedWhileItRuns, testing::Values(
    // From the Task Manager, say, or a debugger.
    EndedRow{"Killed", 1, L"The command above ended with exit code 1."},
    // As Windows' default handler ends a program on Ctrl+C or Ctrl+Break: STATUS_CONTROL_C_EXIT.
    EndedRow{"EndedAsCtrlCEndsAProgram", 0xC000013A,
        L"The command above was stopped by Ctrl+C or Ctrl+Break: exit code -1073741510, 0xC000013A."},
    // As java ends on Ctrl+C after the program's shutdown hooks: 128 + SIGINT.
    EndedRow{"EndedAsJavaEndsOnCtrlC", 130,
        L"The command above ended with exit code 130, which Java gives when Ctrl+C stops the program."}
), RowName<EndedRow>);

// Wine's cmd, unlike Microsoft's, ends at once on Ctrl+C, and its console closes with whatever the
// program printed: what this shows is that the launcher then ends as after a key, with nothing of
// the run left in TEMP, however the console closed.
TEST(CtrlC, UnderWineEndsCmdAtOnceAndTheLauncherCleansUp) {
    E2eWorkspace workspace;
    LauncherSession* session = nullptr;
    const DWORD java = StartEndlessProgram(workspace, session);
    ASSERT_NE(java, 0u) << "java did not start and print its line";
    {
        const auto attached = ConsoleAttachment::Attach(java, kConsoleTimeout);
        ASSERT_TRUE(attached) << "could not attach to the program's console";
        // The event goes to every process of the console, this one too while attached.
        SetConsoleCtrlHandler(nullptr, TRUE);
        const BOOL sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        Sleep(500);
        SetConsoleCtrlHandler(nullptr, FALSE);
        ASSERT_TRUE(sent);
    }
    ASSERT_TRUE(session->Launcher().WaitForExit(kExitTimeout))
        << "the launcher still runs: did cmd ask \"Terminate batch job (Y/N)?\" as Microsoft's does?";
    EXPECT_EQ(session->Launcher().ExitCode(), 0u);
    EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{}) << "something is left in TEMP";
}

}  // namespace
}  // namespace classdrop::e2e
