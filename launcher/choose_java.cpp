#include "choose_java.h"

#include <algorithm>

#include "find_javafx_sdks.h"
#include "find_javas.h"
#include "optional_modules.h"
#include "source_beside_class.h"

namespace classdrop {
namespace {

// Java 9 and 10 hold the Java EE and CORBA modules but resolve them only when asked.
void AddModulesFor(JavaLaunch& launch, const FoundJava& java) {
    if (!java.Release || *java.Release < 9 || *java.Release > 10) return;
    for (const std::wstring& name : launch.Choice.Requirement.Modules) {
        const OptionalModule* module = FindOptionalModule(name);
        if (module && module->NeedsAddModulesOn9And10) launch.AddModules.push_back(name);
    }
}

// The requirement of the file when an SDK brings JavaFX: the SDK's least Java, and the other
// modules.
JavaRequirement WithJavaFxFrom(const JavaRequirement& requirement, const FoundJavaFxSdk& sdk) {
    JavaRequirement withSdk = requirement;
    std::erase_if(withSdk.Modules, [](const std::wstring& module) { return IsJavaFxModule(module); });
    if (withSdk.Need == JavaNeed::AnyJava) withSdk.Need = JavaNeed::ReleaseOrLater;
    withSdk.Release = std::max(withSdk.Release, sdk.LeastJava);
    return withSdk;
}

// When no Java found is known to have JavaFX, the first SDK that a Java found runs on lends its
// modules: the Java gets the SDK's lib folder as its module path and the modules the program uses.
void ChooseWithJavaFxSdk(LauncherPlatform& platform, JavaLaunch& launch) {
    JavaChoice& choice = launch.Choice;
    for (const FoundJavaFxSdk& sdk : FindJavaFxSdks(platform)) {
        const JavaRequirement withSdk = WithJavaFxFrom(choice.Requirement, sdk);
        const std::optional<std::size_t> chosen = ChooseJava(withSdk, choice.Javas);
        if (!chosen || FitOf(withSdk, choice.Javas[*chosen]) != JavaFit::Runs) continue;
        choice.Chosen = chosen;
        choice.JavaFxFromSdk = true;
        launch.ModulePath = sdk.Lib;
        for (const std::wstring& module : choice.Requirement.Modules) {
            if (IsJavaFxModule(module)) launch.AddModules.push_back(module);
        }
        return;
    }
}

// Whether the Java would refuse the launch's source because its class file is there.
bool WouldRefuseSource(LauncherPlatform& platform, const JavaLaunch& launch, const FoundJava& java) {
    if (!RefusesSourceBesideItsClass(java.Release)) return false;
    return std::any_of(launch.SourceClassFiles.begin(), launch.SourceClassFiles.end(),
                       [&](const std::wstring& path) { return platform.OpenFile(path) != nullptr; });
}

// JDK 11 refuses a source whose class file is on its class path: a later Java found that runs
// the file takes its place; when there is none, the folder stays off the class path.
void AvoidSourceRefusal(JavaFinder& finder, JavaLaunch& launch) {
    JavaChoice& choice = launch.Choice;
    choice.Javas = finder.All();
    for (std::size_t i = 0; i < choice.Javas.size(); ++i) {
        const FoundJava& java = choice.Javas[i];
        if (java.Release && !RefusesSourceBesideItsClass(java.Release) && FitOf(choice.Requirement, java) == JavaFit::Runs) {
            choice.Chosen = i;
            choice.AvoidsSourceRefusal = true;
            launch.JavaProgram = java.Program;
            launch.JavaProgramRelease = java.Release;
            return;
        }
    }
    launch.FolderOffClassPath = true;
}

}  // namespace

void ChooseJavas(LauncherPlatform& platform, const std::vector<JavaLaunch*>& launches) {
    const bool jdkFacts = std::any_of(launches.begin(), launches.end(), [](const JavaLaunch* launch) {
        return launch->Choice.Requirement.Need == JavaNeed::JdkOrLater;
    });
    const bool javaFxFacts = std::any_of(launches.begin(), launches.end(), [](const JavaLaunch* launch) {
        return UsesJavaFx(launch->Choice.Requirement.Modules);
    });
    const bool shown = !platform.EnvironmentValue(L"CLASSDROP_DEBUG").empty();
    JavaFinder finder(platform, jdkFacts, javaFxFacts);
    const std::optional<FoundJava> first = finder.First();
    if (!first) return;  // no Java at all: the script says so
    for (JavaLaunch* launch : launches) {
        JavaChoice& choice = launch->Choice;
        choice.Shown = shown;
        if (!shown && FitOf(choice.Requirement, *first) == JavaFit::Runs) {
            launch->JavaProgram = first->Program;
            launch->JavaProgramRelease = first->Release;
            AddModulesFor(*launch, *first);
            if (WouldRefuseSource(platform, *launch, *first)) AvoidSourceRefusal(finder, *launch);
            continue;
        }
        choice.Javas = finder.All();
        choice.Chosen = ChooseJava(choice.Requirement, choice.Javas);
        const bool knownToRun = choice.Chosen && FitOf(choice.Requirement, choice.Javas[*choice.Chosen]) == JavaFit::Runs;
        if (!knownToRun && UsesJavaFx(choice.Requirement.Modules)) ChooseWithJavaFxSdk(platform, *launch);
        if (!choice.Chosen) continue;
        const FoundJava& chosen = choice.Javas[*choice.Chosen];
        launch->JavaProgram = chosen.Program;
        launch->JavaProgramRelease = chosen.Release;
        if (!choice.JavaFxFromSdk) AddModulesFor(*launch, chosen);
        if (WouldRefuseSource(platform, *launch, chosen)) AvoidSourceRefusal(finder, *launch);
    }
}

ExitCode ExitCodeOfChoice(const std::vector<JavaLaunch*>& launches) {
    for (const JavaLaunch* launch : launches) {
        if (launch->JavaProgram.empty()) {
            return launch->Choice.Javas.empty() ? ExitCode::JavaNotFound : ExitCode::NoFittingJava;
        }
    }
    return ExitCode::Launched;
}

}  // namespace classdrop
