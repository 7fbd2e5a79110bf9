#include "run_launcher.h"

#include "launch_plan.h"
#include "user_messages.h"

namespace classdrop {

ExitCode RunLauncher(LauncherPlatform& platform) {
    const std::wstring argument = ArgumentText(platform.CommandLine());
    if (argument.empty()) {
        platform.ShowError(NoArgumentMessage());
        return ExitCode::NoArgument;
    }

    const std::wstring path = UnquoteArgument(argument);
    if (!IsLaunchablePath(path) || !platform.ProbeClassFile(path)) {
        platform.ShowError(FileNotOpenedMessage(path));
        return ExitCode::FileNotOpened;
    }

    // Relative paths (started by hand) are resolved here, against the launcher's current folder,
    // so that the script can change to the class's folder from anywhere.
    const LaunchTarget target = SplitClassPath(platform.FullPath(path));
    const std::wstring scriptPath =
        LaunchScriptPath(platform.TempValue(), platform.SystemTempFolder(), platform.ProcessId());

    if (const Outcome failed = platform.WriteScript(scriptPath, ScriptFileBytes(ComposeLaunchScript(target)))) {
        platform.DeleteScript(scriptPath);  // a partly written script must not stay behind
        platform.ShowError(ScriptNotWrittenMessage(scriptPath, *failed));
        return ExitCode::ScriptNotWritten;
    }

    const std::wstring interpreter = InterpreterPath(platform.WindowsFolder(), platform.RunsUnderWow64());
    if (const Outcome failed = platform.RunInterpreter(interpreter, InterpreterCommandLine(interpreter, scriptPath),
                                                       ScriptEnvironment(target))) {
        platform.DeleteScript(scriptPath);
        platform.ShowError(InterpreterNotStartedMessage(interpreter, *failed));
        return ExitCode::InterpreterNotStarted;
    }

    if (const Outcome failed = platform.DeleteScript(scriptPath)) {
        platform.ShowError(ScriptNotDeletedMessage(scriptPath, *failed));
        return ExitCode::ScriptNotDeleted;
    }
    return ExitCode::Launched;
}

}  // namespace classdrop
