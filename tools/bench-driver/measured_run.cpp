#include "measured_run.h"

#include "java_start_record.h"
#include "peak_working_set.h"
#include "performance_clock.h"
#include "process_creation.h"
#include "run_processes.h"
#include "timed_start.h"

#include "console_driver.h"
#include "console_ending.h"
#include "console_title.h"
#include "launch_script.h"
#include "dropped_path.h"
#include "file_system.h"
#include "interpreter_command.h"
#include "launcher_session.h"
#include "message_box_driver.h"
#include "text_encoding.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace classdrop::bench {
namespace {

using namespace std::chrono_literals;
using test_support::Utf16ToUtf8;

// For each step up to the pause: Wine under Xvfb can take seconds to open a console.
constexpr auto kStepTimeout = 60s;
constexpr auto kExitTimeout = 20s;
constexpr auto kCleanUpTimeout = 10s;  // the console host closes a moment after its last process

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// Deletes a launch script when the run ends, whichever way it ends.
class ScriptRemover {
public:
    explicit ScriptRemover(std::wstring scriptPath) : path(std::move(scriptPath)) {}
    // The scripts of the launcher with this process id, whatever their random parts.
    ScriptRemover(std::wstring scriptFolder, DWORD id) : folder(std::move(scriptFolder)), launcherId(id) {}
    ScriptRemover(const ScriptRemover&) = delete;
    ScriptRemover& operator=(const ScriptRemover&) = delete;
    ~ScriptRemover() {
        if (!path.empty()) DeleteFileW(path.c_str());
        if (!folder.empty()) {
            for (const std::wstring& script : test_support::LaunchScriptsIn(folder, launcherId)) DeleteFileW(script.c_str());
        }
    }

private:
    std::wstring path;
    std::wstring folder;
    DWORD launcherId = 0;
};

test_support::ProcessStart LauncherStart(const BenchSetup& setup) {
    test_support::ProcessStart start;
    start.Program = setup.Launcher;
    start.CommandLine = test_support::ShellCommandLine(setup.Launcher, setup.ClassFile);
    start.Environment = setup.Environment;
    // No console to hand down, as from the desktop: the launcher is a GUI program.
    start.CreationFlags = DETACHED_PROCESS;
    return start;
}

// cmd as the launcher starts it: same path, same switches, a new console, its variables set.
test_support::ProcessStart DirectStart(const BenchSetup& setup, const std::wstring& scriptPath) {
    test_support::ProcessStart start;
    start.Program = setup.Interpreter;
    start.CommandLine = InterpreterCommandLine(setup.Interpreter, scriptPath);
    start.Environment = setup.Environment;
    for (const EnvironmentEntry& entry : ScriptEnvironment(DirectLaunch(setup))) {
        start.Environment[entry.Name] = entry.Value;
    }
    start.CreationFlags = CREATE_NEW_CONSOLE;
    return start;
}

// The relay as the launcher is started, with the variables the launcher would set: it starts cmd
// on the direct run's script in the class's folder, under the console title the launcher gives.
test_support::ProcessStart RelayStart(const BenchSetup& setup, const std::wstring& scriptPath) {
    const std::wstring arguments[] = {setup.Interpreter, scriptPath, WorkingFolder(setup.Target.Directory),
                                      ConsoleTitle(setup.ClassFile)};
    test_support::ProcessStart start;
    start.Program = setup.Relay;
    start.CommandLine = L"\"" + setup.Relay + L"\"";
    for (const std::wstring& argument : arguments) {
        if (argument.empty() || argument.find(L'"') != std::wstring::npos || argument.ends_with(L'\\')) {
            Fail("the relay cannot be handed " + Utf16ToUtf8(argument));
        }
        start.CommandLine += L" \"" + argument + L"\"";
    }
    start.Environment = DirectStart(setup, scriptPath).Environment;
    start.CreationFlags = DETACHED_PROCESS;
    return start;
}

// The one java start of this run, checked to be the launch of this class in its folder.
JavaStart TheJavaStart(const BenchSetup& setup) {
    const std::optional<std::vector<JavaStart>> starts = ReadJavaStarts(setup.JavaLog);
    if (!starts || starts->size() != 1) {
        Fail("expected one java start, found " + std::to_string(starts ? starts->size() : 0));
    }
    const JavaStart& start = starts->front();
    const std::wstring folder = WorkingFolder(setup.Target.Directory);
    if (!test_support::SamePath(start.Folder, folder) || start.Arguments != std::vector{setup.Target.ClassName}) {
        std::wstring arguments;
        for (const std::wstring& argument : start.Arguments) {
            arguments += L" \"" + argument + L"\"";
        }
        Fail("java started in " + Utf16ToUtf8(start.Folder) + " with" + Utf16ToUtf8(arguments) + ", expected " +
             Utf16ToUtf8(folder) + " with \"" + Utf16ToUtf8(setup.Target.ClassName) + "\"");
    }
    return start;
}

// Blocks until java.exe has set the event (or the started process has ended without it), so that
// nothing of the driver runs while the run is timed.
void WaitForJavaStart(HANDLE javaStarted, const test_support::Process& started, const char* startedName) {
    const test_support::UniqueHandle startedHandle(OpenProcess(SYNCHRONIZE, FALSE, started.Id()));
    if (!startedHandle) {
        Fail(std::string("cannot wait for ") + startedName + " (error " + std::to_string(GetLastError()) + ")");
    }
    const HANDLE waits[] = {javaStarted, startedHandle.get()};
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(kStepTimeout);
    switch (WaitForMultipleObjects(2, waits, FALSE, static_cast<DWORD>(timeout.count()))) {
    case WAIT_OBJECT_0:
        return;
    case WAIT_OBJECT_0 + 1:
        Fail(std::string(startedName) + " ended before java started, exit code " +
             std::to_string(started.ExitCode().value_or(STILL_ACTIVE)));
    default:
        break;
    }
    std::string what = "java did not start within " + std::to_string(kStepTimeout.count()) + " s";
    if (const auto box = test_support::WaitForMessageBox(started.Id(), 0ms)) {
        std::wstring text = box->Text;
        std::replace(text.begin(), text.end(), L'\r', L' ');  // the launcher breaks its lines with a lone CR
        what += "; " + std::string(startedName) + " shows a box \"" + Utf16ToUtf8(box->Title) + "\": " +
                Utf16ToUtf8(text);
    }
    Fail(what);
}

std::size_t PeakKiB(DWORD processId, const char* whose) {
    const std::optional<std::size_t> peak = PeakWorkingSetKiB(processId);
    if (!peak) {
        Fail(std::string("cannot read the peak working set of ") + whose + " (error " +
             std::to_string(GetLastError()) + ")");
    }
    return *peak;
}

}  // namespace

RunMeasurement MeasureRun(const BenchSetup& setup, RunKind kind) {
    if (kind == RunKind::EmptyProgram) {
        test_support::ProcessStart start;
        start.Program = setup.EmptyProgram;
        start.CommandLine = test_support::ShellCommandLine(setup.EmptyProgram, setup.ClassFile);
        start.Environment = setup.Environment;
        start.CreationFlags = DETACHED_PROCESS;  // as the launcher is started
        const TimedStart timed = StartTimed(start);
        if (!timed.Started.WaitForExit(kExitTimeout)) Fail("the empty program did not end");
        RunMeasurement measurement;
        measurement.MillisecondsToJava = TicksToMilliseconds(PerformanceTicks() - timed.StartTicks);
        return measurement;
    }
    const bool throughLauncher = kind == RunKind::ThroughLauncher;
    // The launcher and the relay start cmd themselves; in a direct run the started process is cmd.
    const bool startsInterpreter = throughLauncher || kind == RunKind::Relay;
    const char* const startedName = throughLauncher ? "the launcher" : startsInterpreter ? "the relay" : "cmd";
    DeleteFileW(setup.JavaLog.c_str());

    // The direct (and relay) run's script is there before the clock starts, as the launcher's is
    // not: writing it is part of what the launcher costs.
    const std::wstring directScript =
        LaunchScriptPath(setup.TempFolder, setup.TempFolder, GetCurrentProcessId(), 0);
    // Declared before the run's processes, so a failed run ends them before its script goes.
    std::optional<ScriptRemover> directScriptRemover;
    std::optional<ScriptRemover> launcherScriptRemover;
    if (!throughLauncher) {
        directScriptRemover.emplace(directScript);
        // As the launcher writes it: cmd runs it with /K, and its last line closes the console.
        test_support::WriteFileBytes(directScript,
                                     ScriptFileBytes(ClosedAfterThePause(ComposeLaunchScript(DirectLaunch(setup)))));
    }

    const test_support::UniqueHandle javaStarted(CreateEventW(nullptr, TRUE, FALSE, setup.JavaEvent.c_str()));
    if (!javaStarted || !ResetEvent(javaStarted.get())) {
        Fail("cannot create the event " + Utf16ToUtf8(setup.JavaEvent) + " (error " + std::to_string(GetLastError()) +
             ")");
    }

    TimedStart timed = StartTimed(throughLauncher          ? LauncherStart(setup)
                                  : kind == RunKind::Relay ? RelayStart(setup, directScript)
                                                           : DirectStart(setup, directScript));
    const long long startTicks = timed.StartTicks;
    const long long startSystemTime = timed.StartSystemTime;
    RunProcesses processes(std::move(timed.Started));
    const DWORD startedId = processes.Started().Id();
    if (throughLauncher) {
        launcherScriptRemover.emplace(setup.TempFolder, startedId);  // in case the launcher is cut short
    }
    WaitForJavaStart(javaStarted.get(), processes.Started(), startedName);
    if (startsInterpreter) {
        std::optional<test_support::Process> child = test_support::WaitForChildProcess(startedId, L"cmd.exe",
                                                                                       kStepTimeout);
        if (!child) {
            Fail(std::string(startedName) + " started no cmd.exe within " + std::to_string(kStepTimeout.count()) + " s");
        }
        processes.AdoptInterpreter(std::move(*child));
    }
    // The system notes when each process was created: how much of the time to java passed before
    // the cmd that runs the script existed.
    const std::optional<long long> interpreterCreated = ProcessCreationTime(processes.Interpreter().Id());
    if (!interpreterCreated) {
        Fail("cannot read when cmd was created (error " + std::to_string(GetLastError()) + ")");
    }

    RunMeasurement measurement;
    {
        std::optional<test_support::ConsoleAttachment> console =
            test_support::ConsoleAttachment::Attach(processes.Interpreter().Id(), kStepTimeout);
        test_support::ConsoleScreen screen;
        if (!console || !console->WaitForText(test_support::kPausePrompt, kStepTimeout, screen)) {
            Fail("the console did not reach the pause; it shows:\n" + Utf16ToUtf8(screen.Text()));
        }
        const JavaStart javaStart = TheJavaStart(setup);
        measurement.MillisecondsToJava = TicksToMilliseconds(javaStart.Ticks - startTicks);
        if (measurement.MillisecondsToJava <= 0) {
            Fail("java's start was noted before the run's start: the two counters do not agree");
        }
        measurement.MillisecondsToInterpreter = static_cast<double>(*interpreterCreated - startSystemTime) / 1e4;
        if (*measurement.MillisecondsToInterpreter < 0 ||
            *measurement.MillisecondsToInterpreter > measurement.MillisecondsToJava) {
            Fail("cmd's creation time lies outside the run (" + std::to_string(*measurement.MillisecondsToInterpreter) +
                 " ms from its start, java after " + std::to_string(measurement.MillisecondsToJava) + " ms)");
        }
        if (throughLauncher) {
            if (processes.Started().HasEnded()) {
                Fail("the launcher ended before the key press");
            }
            if (test_support::LaunchScriptsIn(setup.TempFolder, startedId).size() != 1) {
                Fail("the launch script is missing while the console waits in " + Utf16ToUtf8(setup.TempFolder));
            }
            measurement.LauncherPeakKiB = PeakKiB(startedId, "the launcher");
            measurement.InterpreterPeakKiB = PeakKiB(processes.Interpreter().Id(), "the launcher's cmd");
        }
        if (!console->PressKey()) {
            Fail("cannot press a key in the console");
        }
    }  // detached again: an attached process would keep the console open

    if (!processes.Started().WaitForExit(kExitTimeout)) {
        Fail(std::string(startedName) + " did not end within " +
             std::to_string(kExitTimeout.count()) + " s of the key press");
    }
    if (startsInterpreter) {
        const DWORD exitCode = processes.Started().ExitCode().value_or(STILL_ACTIVE);
        if (exitCode != 0) {
            Fail(std::string(startedName) + " exited with code " + std::to_string(exitCode));
        }
    }
    if (throughLauncher) {
        if (!test_support::LaunchScriptsIn(setup.TempFolder, startedId).empty()) {
            Fail("the launcher left its script behind in " + Utf16ToUtf8(setup.TempFolder));
        }
    }
    processes.WaitUntilAllEnded(kCleanUpTimeout);
    return measurement;
}

}  // namespace classdrop::bench
