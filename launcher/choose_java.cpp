#include "choose_java.h"

#include <algorithm>

#include "find_javas.h"

namespace classdrop {

void ChooseJavas(LauncherPlatform& platform, const std::vector<JavaLaunch*>& launches) {
    const bool jdkFacts = std::any_of(launches.begin(), launches.end(), [](const JavaLaunch* launch) {
        return launch->Choice.Requirement.Need == JavaNeed::JdkOrLater;
    });
    const bool shown = !platform.EnvironmentValue(L"CLASSDROP_DEBUG").empty();
    JavaFinder finder(platform, jdkFacts);
    const std::optional<FoundJava> first = finder.First();
    if (!first) return;  // no Java at all: the script says so
    for (JavaLaunch* launch : launches) {
        JavaChoice& choice = launch->Choice;
        choice.Shown = shown;
        if (!shown && FitOf(choice.Requirement, *first) == JavaFit::Runs) {
            launch->JavaProgram = first->Program;
            continue;
        }
        choice.Javas = finder.All();
        choice.Chosen = ChooseJava(choice.Requirement, choice.Javas);
        if (choice.Chosen) launch->JavaProgram = choice.Javas[*choice.Chosen].Program;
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
