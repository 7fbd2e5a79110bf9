#include "run_files.h"

#include "class_jar.h"
#include "class_name_match.h"
#include "console_ending.h"
#include "interpreter_folder.h"
#include "launch_script.h"
#include "not_runnable_script.h"
#include "passable_launch.h"
#include "script_name.h"

namespace classdrop {
namespace {

// A clash with a name of 64 random bits means someone is guessing along; a few tries are plenty.
constexpr int kNameAttempts = 8;

std::string ScriptBytes(const JavaLaunch& launch, const std::optional<NotRunnable>& notRunnable) {
    // cmd runs every script with /K: each one closes its console itself, after its pause.
    return ScriptFileBytes(
        ClosedAfterThePause(notRunnable ? ComposeNotRunnableScript(*notRunnable) : ComposeLaunchScript(launch)));
}

std::vector<EnvironmentEntry> Environment(const JavaLaunch& launch, const std::optional<NotRunnable>& notRunnable) {
    return notRunnable ? NotRunnableEnvironment(*notRunnable) : ScriptEnvironment(launch);
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::optional<RunFilesFailure> WriteFile(LauncherPlatform& platform, RunFiles& files, const std::wstring& path,
                                         const std::string& bytes) {
    if (const Outcome failed = platform.WriteNewFile(path, bytes)) {
        if (!NameTaken(*failed)) files.Files.push_back(path);  // a partly written file must go too
        return RunFilesFailure{path, *failed};
    }
    files.Files.push_back(path);
    return std::nullopt;
}

// The copy named after its class, with its package folders, in the private folder.
std::optional<RunFilesFailure> WriteCopy(LauncherPlatform& platform, RunFiles& files, const DroppedClass& copy) {
    const PrivateCopyPlan plan = PlanPrivateCopy(files.Folders.front(), copy.BinaryName);
    for (std::size_t i = 1; i < plan.Folders.size(); ++i) {
        if (const Outcome failed = platform.CreateNewFolder(plan.Folders[i])) return RunFilesFailure{plan.Folders[i], *failed};
        files.Folders.push_back(plan.Folders[i]);
    }
    return WriteFile(platform, files, plan.CopyPath, Text(copy.Bytes));
}

// The jar that runs the class by its manifest, with the folder it runs from on its Class-Path.
std::optional<RunFilesFailure> WriteClassJar(LauncherPlatform& platform, RunFiles& files, const DroppedClass& dropped,
                                             const std::wstring& runFolder) {
    const std::wstring& privateFolder = files.Folders.front();
    return WriteFile(platform, files, privateFolder + L'\\' + std::wstring(kClassJarName),
                     ClassJarBytes(dropped.BinaryName, dropped.Bytes, FolderUrl(runFolder)));
}

}  // namespace

std::variant<PreparedRun, RunFilesFailure> PrepareRun(LauncherPlatform& platform, const PlannedLaunch& planned,
                                                      const ScriptPlace& place) {
    JavaLaunch launch = planned.Launch;
    std::optional<NotRunnable> notRunnable;
    bool byJar = false;
    if (!launch.JavaProgram.empty()) {
        notRunnable = MakeFolderEnterable(platform, launch);
        // A class whose name java.exe cannot be given runs from a jar that names it.
        byJar = !notRunnable && planned.Class && !PassesCodePage(launch.Target, platform.AnsiCodePage());
        if (!notRunnable && !byJar) notRunnable = MakeNameReceivable(platform, launch, planned.Kind, planned.FullPath);
    }
    const bool usesPrivateFolder = !launch.JavaProgram.empty() && !notRunnable && (planned.RunsFromCopy || byJar);

    RunFilesFailure lastClash;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        PreparedRun run;
        run.Files.Script = LaunchScriptPath(place.Temp, place.SystemTemp, place.ProcessId, platform.RandomNumber());
        JavaLaunch ready = launch;
        std::optional<NotRunnable> refusal = notRunnable;
        if (usesPrivateFolder) {
            const std::wstring folder = PrivateFolderPath(run.Files.Script);
            if (const Outcome failed = platform.CreateNewFolder(folder)) {
                if (NameTaken(*failed)) {
                    lastClash = {folder, *failed};
                    continue;
                }
                return RunFilesFailure{folder, *failed};
            }
            run.Files.Folders.push_back(folder);
            // The private folder goes on java's class path or command line, which java reads in the
            // ANSI code page too.
            const std::wstring received = PathJavaCanReceive(platform, folder);
            if (received.empty()) {
                refusal = NotRunnable{NotRunnableReason::NameOutsideCodePage, folder};
            } else if (byJar) {
                ready.Command = JavaCommand::RunJar;
                ready.Target = received + L'\\' + std::wstring(kClassJarName);
                ready.ClassPath.clear();  // java -jar takes the jar's own
            } else {
                ready.ClassPath = ClassPathWithPrivateCopy(received, ready.ClassPath);
            }
        }
        if (const Outcome failed = platform.WriteScript(run.Files.Script, ScriptBytes(ready, refusal))) {
            const std::wstring script = run.Files.Script;
            // Someone else's file of that name stays as it is; a partly written one of ours goes.
            if (NameTaken(*failed)) run.Files.Script.clear();
            RemoveRunFiles(platform, run.Files);
            if (!NameTaken(*failed)) return RunFilesFailure{script, *failed};
            lastClash = {script, *failed};
            continue;
        }
        if (usesPrivateFolder && !refusal) {
            const std::optional<RunFilesFailure> failed =
                byJar ? WriteClassJar(platform, run.Files, *planned.Class, WorkingFolder(ready.Folder))
                      : WriteCopy(platform, run.Files, *planned.Class);
            if (failed) {
                RemoveRunFiles(platform, run.Files);
                return *failed;
            }
        }
        run.Environment = Environment(ready, refusal);
        run.Runs = !refusal;
        run.StartFolder = InterpreterStartFolder(
            launch.JavaProgram.empty() || refusal ? std::wstring() : WorkingFolder(ready.Folder), place.WindowsFolder);
        return run;
    }
    return lastClash;
}

std::optional<RunFilesFailure> RemoveRunFiles(LauncherPlatform& platform, const RunFiles& files) {
    std::optional<RunFilesFailure> first;
    const auto note = [&](const std::wstring& path, const Outcome& failed) {
        if (failed && !first) first = RunFilesFailure{path, *failed};
    };
    for (auto file = files.Files.rbegin(); file != files.Files.rend(); ++file) note(*file, platform.RemoveFile(*file));
    for (auto folder = files.Folders.rbegin(); folder != files.Folders.rend(); ++folder) {
        note(*folder, platform.RemoveFolder(*folder));
    }
    if (!files.Script.empty()) note(files.Script, platform.DeleteScript(files.Script));
    return first;
}

}  // namespace classdrop
