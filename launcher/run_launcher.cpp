#include "run_launcher.h"

#include <variant>

#include "choose_java.h"
#include "class_file.h"
#include "dropped_files.h"
#include "jar_requirement.h"
#include "java_launch.h"
#include "launch_plan.h"
#include "user_messages.h"

namespace classdrop {
namespace {

// Plans one file's launch (all but the Java to run it), or shows why it cannot run and gives the
// exit code.
std::variant<JavaLaunch, ExitCode> PlanLaunch(LauncherPlatform& platform, const std::wstring& path) {
    // Relative paths (started by hand) are resolved here, against the launcher's current folder,
    // so that the script can change to the file's folder from anywhere. The kind of file is told
    // from the full path, which has lost what Windows ignores at a name's end (trailing blanks).
    const std::wstring fullPath = platform.FullPath(path);

    // A class file must declare a class: its name decides the folder and the name java gets.
    const DroppedFileKind kind = KindOfDroppedFile(fullPath);
    std::wstring binaryName;
    JavaRequirement requirement;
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
        if (const std::optional<ClassFileVersion> version = ReadClassFileVersion(*bytes)) {
            requirement = RequirementOfClassFile(*version);
        }
    }
    // What the file needs of Java decides which Java runs it.
    if (kind == DroppedFileKind::Jar) {
        const auto jar = RequirementOfJarFile(platform, path);
        if (const ExitCode* failed = std::get_if<ExitCode>(&jar)) return *failed;
        requirement = std::get<JavaRequirement>(jar);
    }
    if (kind == DroppedFileKind::JavaSource) requirement = RequirementOfSourceFile();

    JavaLaunch launch = PlanJavaLaunch(SplitClassPath(fullPath), kind, binaryName);
    launch.Choice.Requirement = requirement;
    return launch;
}

// Deletes the scripts in [from, to); what a failure leaves behind is reported by the caller.
void DeleteScripts(LauncherPlatform& platform, const std::vector<std::wstring>& scripts, std::size_t from,
                   std::size_t to) {
    for (std::size_t i = from; i < to; ++i) platform.DeleteScript(scripts[i]);
}

}  // namespace

ExitCode RunLauncher(LauncherPlatform& platform) {
    const std::wstring argument = ArgumentText(platform.CommandLine());
    if (argument.empty()) {
        platform.ShowError(NoArgumentMessage());
        return ExitCode::NoArgument;
    }

    const DroppedFiles dropped = CollectDroppedFiles(platform, argument);
    if (dropped.Unopened) {
        platform.ShowError(FileNotOpenedMessage(*dropped.Unopened));
        return ExitCode::FileNotOpened;
    }

    // Every file is planned before anything is written: one that cannot run stops the whole drop.
    std::vector<JavaLaunch> launches;
    for (const std::wstring& path : dropped.Paths) {
        auto planned = PlanLaunch(platform, path);
        if (const ExitCode* failed = std::get_if<ExitCode>(&planned)) return *failed;
        launches.push_back(std::move(std::get<JavaLaunch>(planned)));
    }

    // Java is looked up once for the whole drop, and only once every file can run.
    ChooseJavas(platform, launches);
    const std::wstring classPath = platform.EnvironmentValue(L"CLASSPATH");
    for (JavaLaunch& launch : launches) launch.ClassPath = ClassPathFor(launch.Command, classPath);

    const std::wstring temp = platform.EnvironmentValue(L"TEMP");
    const std::wstring systemTemp = platform.SystemTempFolder();
    const std::uint32_t processId = platform.ProcessId();
    std::vector<std::wstring> scripts;
    for (const JavaLaunch& launch : launches) {
        scripts.push_back(LaunchScriptPath(temp, systemTemp, processId, scripts.size() + 1));
        if (const Outcome failed = platform.WriteScript(scripts.back(), ScriptFileBytes(ComposeLaunchScript(launch)))) {
            DeleteScripts(platform, scripts, 0, scripts.size());  // a partly written script must not stay behind
            platform.ShowError(ScriptNotWrittenMessage(scripts.back(), *failed));
            return ExitCode::ScriptNotWritten;
        }
    }

    // Each file gets its own console at once; the launcher ends when all of them have ended.
    const std::wstring interpreter = InterpreterPath(platform.WindowsFolder(), platform.RunsUnderWow64());
    std::size_t started = 0;
    for (; started < launches.size(); ++started) {
        const Outcome failed = platform.StartInterpreter(
            interpreter, InterpreterCommandLine(interpreter, scripts[started]), ScriptEnvironment(launches[started]));
        if (failed) {
            DeleteScripts(platform, scripts, started, scripts.size());
            platform.ShowError(InterpreterNotStartedMessage(interpreter, *failed));
            break;
        }
    }
    platform.WaitForInterpreters();

    std::optional<ExitCode> result;
    if (started < launches.size()) result = ExitCode::InterpreterNotStarted;
    for (std::size_t i = 0; i < started; ++i) {
        if (const Outcome failed = platform.DeleteScript(scripts[i]); failed && !result) {
            platform.ShowError(ScriptNotDeletedMessage(scripts[i], *failed));
            result = ExitCode::ScriptNotDeleted;
        }
    }
    if (result) return *result;
    return ExitCodeOfChoice(launches);
}

}  // namespace classdrop
