#include "run_launcher.h"

#include "class_file.h"
#include "java_launch.h"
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
    if (!IsSafeForScript(path) || !platform.ProbeClassFile(path)) {
        platform.ShowError(FileNotOpenedMessage(path));
        return ExitCode::FileNotOpened;
    }

    // Relative paths (started by hand) are resolved here, against the launcher's current folder,
    // so that the script can change to the class's folder from anywhere. The kind of file is told
    // from the full path, which has lost what Windows ignores at a name's end (trailing blanks).
    const std::wstring fullPath = platform.FullPath(path);

    // A class file must declare a class: its name decides the folder and the name java gets.
    const DroppedFileKind kind = KindOfDroppedFile(fullPath);
    std::wstring binaryName;
    if (kind == DroppedFileKind::ClassFile) {
        const std::optional<std::vector<std::uint8_t>> bytes = platform.ReadClassFile(path);
        if (!bytes) {
            platform.ShowError(FileNotOpenedMessage(path));
            return ExitCode::FileNotOpened;
        }
        const ClassFileName name = ReadClassFileName(*bytes);
        // A declared name reaches the console's note, so it must be as safe as a path.
        if (name.Problem != ClassFileProblem::None || !IsSafeForScript(name.BinaryName)) {
            platform.ShowError(NotAClassMessage(path, name.Problem));
            return ExitCode::NotAClass;
        }
        binaryName = name.BinaryName;
    }

    const JavaLaunch launch = PlanJavaLaunch(SplitClassPath(fullPath), kind, binaryName);
    const std::wstring scriptPath =
        LaunchScriptPath(platform.TempValue(), platform.SystemTempFolder(), platform.ProcessId());

    if (const Outcome failed = platform.WriteScript(scriptPath, ScriptFileBytes(ComposeLaunchScript(launch)))) {
        platform.DeleteScript(scriptPath);  // a partly written script must not stay behind
        platform.ShowError(ScriptNotWrittenMessage(scriptPath, *failed));
        return ExitCode::ScriptNotWritten;
    }

    const std::wstring interpreter = InterpreterPath(platform.WindowsFolder(), platform.RunsUnderWow64());
    if (const Outcome failed = platform.RunInterpreter(interpreter, InterpreterCommandLine(interpreter, scriptPath),
                                                       ScriptEnvironment(launch))) {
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
