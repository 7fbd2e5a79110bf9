#include "run_files.h"

#include "class_name_match.h"
#include "interpreter_folder.h"
#include "not_runnable_script.h"
#include "passable_launch.h"
#include "script_name.h"

namespace classdrop {
namespace {

// A clash with a name of 64 random bits means someone is guessing along; a few tries are plenty.
constexpr int kNameAttempts = 8;

std::string ScriptBytes(const JavaLaunch& launch, const std::optional<NotRunnable>& notRunnable) {
    return ScriptFileBytes(notRunnable ? ComposeNotRunnableScript(*notRunnable) : ComposeLaunchScript(launch));
}

std::vector<EnvironmentEntry> Environment(const JavaLaunch& launch, const std::optional<NotRunnable>& notRunnable) {
    return notRunnable ? NotRunnableEnvironment(*notRunnable) : ScriptEnvironment(launch);
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The copy named after its class, with its package folders, in the private folder.
std::optional<RunFilesFailure> WriteCopy(LauncherPlatform& platform, RunFiles& files, const PrivateCopy& copy) {
    const PrivateCopyPlan plan = PlanPrivateCopy(files.Folders.front(), copy.BinaryName);
    for (std::size_t i = 1; i < plan.Folders.size(); ++i) {
        if (const Outcome failed = platform.CreateNewFolder(plan.Folders[i])) return RunFilesFailure{plan.Folders[i], *failed};
        files.Folders.push_back(plan.Folders[i]);
    }
    if (const Outcome failed = platform.WriteNewFile(plan.CopyPath, Text(copy.Bytes))) {
        if (!NameTaken(*failed)) files.Files.push_back(plan.CopyPath);  // a partly written copy must go too
        return RunFilesFailure{plan.CopyPath, *failed};
    }
    files.Files.push_back(plan.CopyPath);
    return std::nullopt;
}

}  // namespace

std::variant<PreparedRun, RunFilesFailure> PrepareRun(LauncherPlatform& platform, const PlannedLaunch& planned,
                                                      const ScriptPlace& place) {
    JavaLaunch launch = planned.Launch;
    std::optional<NotRunnable> notRunnable;
    if (!launch.JavaProgram.empty()) notRunnable = MakePassable(platform, launch, planned.Kind, planned.FullPath);
    const bool copies = planned.Copy && !launch.JavaProgram.empty() && !notRunnable;

    RunFilesFailure lastClash;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        PreparedRun run;
        run.Files.Script = LaunchScriptPath(place.Temp, place.SystemTemp, place.ProcessId, platform.RandomNumber());
        JavaLaunch ready = launch;
        std::optional<NotRunnable> refusal = notRunnable;
        if (copies) {
            const std::wstring folder = PrivateFolderPath(run.Files.Script);
            if (const Outcome failed = platform.CreateNewFolder(folder)) {
                if (NameTaken(*failed)) {
                    lastClash = {folder, *failed};
                    continue;
                }
                return RunFilesFailure{folder, *failed};
            }
            run.Files.Folders.push_back(folder);
            // The private folder goes on java's class path, which java reads in the ANSI code page too.
            const std::wstring received = PathJavaCanReceive(platform, folder);
            if (received.empty()) {
                refusal = NotRunnable{NotRunnableReason::NameOutsideCodePage, folder};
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
        if (copies && !refusal) {
            if (const std::optional<RunFilesFailure> failed = WriteCopy(platform, run.Files, *planned.Copy)) {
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
