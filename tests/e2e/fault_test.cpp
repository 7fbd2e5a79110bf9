// Faults around a launch: old scripts in the way, no interpreter to start, a console closed
// instead of answered, a launcher killed while it waits.
#include "launch_checks.h"

#include "file_system.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace classdrop::e2e {
namespace {

using test_support::LaunchScriptsIn;
using test_support::MakeFolderTree;
using test_support::SamePath;
using test_support::WriteFileBytes;

class Fault : public testing::Test {
protected:
    // A class file in the workspace, and how it runs.
    Runs AddClass(const std::wstring& folder, const std::wstring& className) {
        workspace.AddClassFile(workspace.Resolve(folder) + L"\\" + className + L".class");
        return Runs{.Folder = folder, .ClassName = className};
    }
    std::wstring DropText(const Runs& run) const {
        return InQuotes(workspace.Resolve(run.Folder) + L"\\" + run.ClassName + L".class");
    }

    E2eWorkspace workspace;
};

// Scripts an old version left under its fixed names ("$$temp$$.bat", "$$temp$$<process id>.bat"),
// which someone sharing TEMP could also have planted: the launcher's script has a name of its
// own, so they are neither run, nor replaced, nor removed.
TEST_F(Fault, OldScriptNamesStayUntouched) {
    const Runs hello = AddClass(L"Classes", L"Hello");
    const Runs other = AddClass(L"Other", L"Other");
    LauncherSession& session = workspace.StartLauncher(DropText(hello), {.Suspended = true});
    const std::string planted = "cd /d \"" + Utf8(workspace.Resolve(other.Folder)) + "\"\r\njava \"Other\"\r\n@pause\r\n";
    const std::vector<std::wstring> oldNames = {L"$$temp$$.bat",
        L"$$temp$$" + std::to_wstring(session.Launcher().Id()) + L".bat"};
    for (const std::wstring& name : oldNames) {
        WriteFileBytes(workspace.TempFolder() + L"\\" + name, planted);
    }
    ASSERT_TRUE(session.ResumeLauncher());

    ASSERT_NO_FATAL_FAILURE(ExpectPaused(session));
    const auto runs = workspace.StandInRuns();
    ASSERT_EQ(runs.size(), 1u) << "java must run exactly once";
    EXPECT_EQ(runs[0].Arguments, std::vector<std::wstring>{hello.ClassName});
    ExpectConsoleShowsOnly(workspace, session, hello);
    ExpectEndsWithoutScript(session, workspace.TempFolder(), [&] { return session.PressKey(); });
    std::vector<std::wstring> left = workspace.TempEntries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, oldNames);
    for (const std::wstring& name : oldNames) {
        EXPECT_EQ(test_support::ReadUtf8File(workspace.TempFolder() + L"\\" + name), test_support::Utf8ToUtf16(planted));
    }
}

// The test build of the launcher takes its Windows folder from CLASSDROP_TEST_WINDOWS_FOLDER; an
// empty folder there has no cmd.exe to start (in System32, or for a 32-bit launcher on 64-bit
// Windows in Sysnative, where the native one is).
TEST_F(Fault, InterpreterThatCannotBeStartedIsNamedInABox) {
    const Runs hello = AddClass(L"Classes", L"Hello");
    MakeFolderTree(workspace.Resolve(L"No Windows"));
    LauncherSession& session = workspace.StartLauncher(DropText(hello),
        {.Environment = {{L"CLASSDROP_TEST_WINDOWS_FOLDER", workspace.Resolve(L"No Windows")}},
            .Launcher = kLauncherWithSeamsExe});

    ExpectBox(workspace, session,
        ShowsBox{.Text = L"The command interpreter could not be started:\r{W}\\No Windows\\"
                + std::wstring(LauncherRunsUnderWow64(kLauncherWithSeamsExe) ? L"Sysnative" : L"System32") + L"\\cmd.exe",
            .ExitCode = 4,
            .SystemError = true},
        workspace.TempFolder());
}

// The close button instead of a key: the console ends cmd, and the launcher still cleans up.
TEST_F(Fault, ConsoleClosedWithItsCloseButton) {
    const Runs hello = AddClass(L"Classes", L"Hello");
    LauncherSession& session = workspace.StartLauncher(DropText(hello));
    ASSERT_NO_FATAL_FAILURE(ExpectPaused(session));
    ExpectConsoleShowsOnly(workspace, session, hello);
    ExpectWaitingWithScript(session, workspace.TempFolder());

    ExpectEndsWithoutScript(session, workspace.TempFolder(), [&] { return session.CloseConsoleWindow(); });
    EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{});
}

// Killed while it waits, the launcher cannot delete its script: it stays, by design. The next
// launch in the same TEMP has an id, and so a script, of its own and is not disturbed.
TEST_F(Fault, LauncherKilledWhileWaitingLeavesItsScriptOnly) {
    const Runs first = AddClass(L"First", L"Alpha");
    const Runs second = AddClass(L"Second", L"Beta");
    LauncherSession& killed = workspace.StartLauncher(DropText(first));
    ASSERT_NO_FATAL_FAILURE(ExpectPaused(killed));
    killed.Launcher().Terminate();
    ASSERT_TRUE(killed.Launcher().HasEnded());
    const std::vector<std::wstring> killedScripts = LaunchScriptsIn(workspace.TempFolder(), killed.Launcher().Id());
    ASSERT_EQ(killedScripts.size(), 1u);
    const std::wstring killedScriptName = killedScripts[0].substr(killedScripts[0].rfind(L'\\') + 1);
    EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{killedScriptName});

    LauncherSession& next = workspace.StartLauncher(DropText(second));
    ASSERT_NO_FATAL_FAILURE(ExpectPaused(next));
    const auto runs = workspace.StandInRuns();
    ASSERT_EQ(runs.size(), 2u) << "java must run once per launch";
    EXPECT_EQ(runs[1].Arguments, std::vector<std::wstring>{second.ClassName});
    EXPECT_TRUE(SamePath(runs[1].Folder, workspace.Resolve(second.Folder))) << "java ran in " << Utf8(runs[1].Folder);
    ExpectConsoleShowsOnly(workspace, next, second);
    ExpectWaitingWithScript(next, workspace.TempFolder());
    ExpectEndsWithoutScript(next, workspace.TempFolder(), [&] { return next.PressKey(); });
    EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{killedScriptName})
        << "only the killed launcher's script may be left";
}

}  // namespace
}  // namespace classdrop::e2e
