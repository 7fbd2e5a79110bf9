#include "run_launcher.h"

#include <algorithm>
#include <variant>

#include "choose_java.h"
#include "class_file.h"
#include "class_name_match.h"
#include "console_title.h"
#include "dropped_files.h"
#include "find_program_uses.h"
#include "jar_requirement.h"
#include "launch_plan.h"
#include "long_folders.h"
#include "run_files.h"
#include "source_beside_class.h"
#include "source_run.h"
#include "user_messages.h"

namespace classdrop {
namespace {

// Plans one file's launch (all but the Java to run it), or shows why it cannot run and gives the
// exit code.
std::variant<PlannedLaunch, ExitCode> PlanLaunch(LauncherPlatform& platform, const std::wstring& path) {
    // Relative paths (started by hand) are resolved here, against the launcher's current folder,
    // so that the script can change to the file's folder from anywhere. The kind of file is told
    // from the full path, which has lost what Windows ignores at a name's end (trailing blanks).
    // A path given in its "\\?\" form is planned in its ordinary one.
    std::wstring fullPath = WithoutLongPathPrefix(platform.FullPath(path));
    // A path in its 8.3 form ("C:\PROJEC~1\HELLO~1.CLA", as Explorer may pass a long one) is read by
    // its long name, which tells its kind, gives java its folder and name, and titles the console.
    if (MayHoldShortNames(fullPath)) {
        if (const std::wstring longPath = platform.LongPath(fullPath); !longPath.empty()) {
            fullPath = WithoutLongPathPrefix(longPath);
        }
    }

    // A class file must declare a class: its name decides the folder and the name java gets.
    const DroppedFileKind kind = KindOfDroppedFile(fullPath);
    std::wstring binaryName;
    std::vector<std::uint8_t> classBytes;
    JavaRequirement requirement;
    if (kind == DroppedFileKind::ClassFile) {
        const std::optional<std::vector<std::uint8_t>> bytes = platform.ReadClassFile(path);
        if (!bytes) {
            platform.ShowError(FileNotOpenedMessage(path));
            return ExitCode::FileNotOpened;
        }
        const ClassFileName name = ReadClassFileName(*bytes);
        // A declared name reaches the console's note, so it must be as safe as a path, and java
        // must take it for a class.
        if (name.Problem != ClassFileProblem::None || !IsRunnableClassName(name.BinaryName)) {
            platform.ShowError(NotAClassMessage(path, name.Problem));
            return ExitCode::NotAClass;
        }
        binaryName = name.BinaryName;
        classBytes = *bytes;
        if (const std::optional<ClassFileVersion> version = ReadClassFileVersion(*bytes)) {
            requirement = RequirementOfClassFile(*version);
        }
    }
    // What the file needs of Java decides which Java runs it.
    ProgramUses uses;
    if (kind == DroppedFileKind::Jar) {
        const auto jar = RequirementOfJarFile(platform, path);
        if (const ExitCode* failed = std::get_if<ExitCode>(&jar)) return *failed;
        requirement = std::get<JarNeeds>(jar).Requirement;
        uses = std::get<JarNeeds>(jar).Uses;
    }
    if (kind == DroppedFileKind::JavaSource) requirement = RequirementOfSourceFile();

    const LaunchTarget target = SplitClassPath(fullPath);
    PlannedLaunch planned{PlanJavaLaunch(target, kind, binaryName), kind, fullPath, std::nullopt, false, std::nullopt};
    // What the program uses beyond the JDK, read from the class and what it leads to, or from the
    // source's imports: the modules it needs of Java, and the jars beside it that hold its classes.
    if (kind == DroppedFileKind::ClassFile) uses = FindClassUses(platform, planned.Launch.Folder, binaryName, classBytes);
    if (kind == DroppedFileKind::JavaSource) {
        if (const std::optional<std::vector<std::uint8_t>> source = platform.ReadClassFile(path)) {
            planned.Source = ReadSourceFileFacts(*source);
            uses = FindSourceUses(platform, planned.Launch.Folder, *planned.Source);
            planned.Launch.SourceClassFiles = ClashingClassFiles(planned.Launch.Folder, planned.Launch.Target,
                                                                 *planned.Source, platform.EnvironmentValue(L"CLASSPATH"));
        }
    }
    if (!uses.PastBound) requirement.Modules = uses.Modules;
    planned.Launch.Uses = std::move(uses);
    planned.Launch.Choice.Requirement = requirement;
    if (kind == DroppedFileKind::ClassFile) {
        // java looks for the class by its declared name, and Windows finds "hello.class" for Hello.
        // Under another file name the dropped file would not be found, or an older class of that
        // name beside it would run instead: it runs from a copy named after its class.
        planned.RunsFromCopy = !FileNameMatchesClass(target.ClassName, binaryName);
        if (planned.RunsFromCopy || planned.Launch.DeclaredName.empty()) {
            planned.Launch.Target = DottedClassName(binaryName);
        }
        planned.Class = DroppedClass{binaryName, std::move(classBytes)};
    }
    return planned;
}

// Removes the files of the runs in [from, to); what a failure leaves behind is reported by the caller.
void RemoveRunsFiles(LauncherPlatform& platform, const std::vector<PreparedRun>& runs, std::size_t from,
                     std::size_t to) {
    for (std::size_t i = from; i < to; ++i) RemoveRunFiles(platform, runs[i].Files);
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
    std::vector<PlannedLaunch> launches;
    for (const std::wstring& path : dropped.Paths) {
        auto planned = PlanLaunch(platform, path);
        if (const ExitCode* failed = std::get_if<ExitCode>(&planned)) return *failed;
        launches.push_back(std::move(std::get<PlannedLaunch>(planned)));
    }

    // Java is looked up once for the whole drop, and only once every file can run.
    std::vector<JavaLaunch*> javaLaunches;
    for (PlannedLaunch& planned : launches) javaLaunches.push_back(&planned.Launch);
    ChooseJavas(platform, javaLaunches);
    const std::wstring classPath = platform.EnvironmentValue(L"CLASSPATH");
    for (PlannedLaunch& planned : launches) {
        const std::wstring folderOffWith = planned.Source ? PlanSourceRun(platform, planned.Launch, *planned.Source) : L"";
        planned.Launch.ClassPath = ClassPathFor(planned.Launch.Command, classPath, planned.Launch.Uses.Jars, folderOffWith);
    }

    const ScriptPlace place{platform.EnvironmentValue(L"TEMP"), platform.SystemTempFolder(), platform.ProcessId(),
                            platform.WindowsFolder()};
    std::vector<PreparedRun> runs;
    for (const PlannedLaunch& planned : launches) {
        auto prepared = PrepareRun(platform, planned, place);
        if (const RunFilesFailure* failed = std::get_if<RunFilesFailure>(&prepared)) {
            RemoveRunsFiles(platform, runs, 0, runs.size());
            platform.ShowError(ScriptNotWrittenMessage(failed->Path, failed->Error));
            return ExitCode::ScriptNotWritten;
        }
        runs.push_back(std::move(std::get<PreparedRun>(prepared)));
    }

    // Each file gets its own console at once; the launcher ends when all of them have ended.
    const std::wstring interpreter = InterpreterPath(place.WindowsFolder, platform.RunsUnderWow64());
    std::size_t started = 0;
    for (; started < runs.size(); ++started) {
        const PreparedRun& run = runs[started];
        const Outcome failed = platform.StartInterpreter(interpreter, InterpreterCommandLine(interpreter, run.Files.Script),
                                                         run.Environment, run.StartFolder,
                                                         ConsoleTitle(launches[started].FullPath));
        if (failed) {
            RemoveRunsFiles(platform, runs, started, runs.size());
            platform.ShowError(InterpreterNotStartedMessage(interpreter, *failed));
            break;
        }
    }
    platform.WaitForInterpreters();

    std::optional<ExitCode> result;
    if (started < launches.size()) result = ExitCode::InterpreterNotStarted;
    for (std::size_t i = 0; i < started; ++i) {
        if (const std::optional<RunFilesFailure> failed = RemoveRunFiles(platform, runs[i].Files); failed && !result) {
            platform.ShowError(ScriptNotDeletedMessage(failed->Path, failed->Error));
            result = ExitCode::ScriptNotDeleted;
        }
    }
    if (result) return *result;
    if (const ExitCode choice = ExitCodeOfChoice(javaLaunches); choice != ExitCode::Launched) return choice;
    const bool allRan = std::all_of(runs.begin(), runs.end(), [](const PreparedRun& run) { return run.Runs; });
    return allRan ? ExitCode::Launched : ExitCode::NotRun;
}

}  // namespace classdrop
