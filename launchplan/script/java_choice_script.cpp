#include "java_choice_script.h"

#include "ascii_text.h"

namespace classdrop {
namespace {

constexpr std::wstring_view kHomeVariable = L"CLASSDROP_HOME_";
constexpr std::wstring_view kChoicePrefix = L"@echo Java choice: ";

std::wstring HomeOf(std::size_t index) { return L"\"%" + std::wstring(kHomeVariable) + DecimalText(index + 1) + L"%\""; }

std::wstring Subject(const JavaLaunch& launch) {
    if (launch.Choice.Requirement.Need == JavaNeed::AnyJava) return L"this file";
    switch (launch.Command) {
        case JavaCommand::RunJar: return L"this jar's main class";
        case JavaCommand::RunSourceFile: return L"this source file";
        case JavaCommand::RunClass: break;
    }
    return L"this class";
}

std::wstring Capitalised(std::wstring text) {
    if (!text.empty() && text[0] >= L'a' && text[0] <= L'z') text[0] = static_cast<wchar_t>(text[0] - 32);
    return text;
}

std::wstring Need(const JavaRequirement& requirement) {
    const std::wstring release = ReleaseName(requirement.Release);
    switch (requirement.Need) {
        case JavaNeed::ReleaseOrLater: return L"needs Java " + release + L" or later";
        case JavaNeed::ExactRelease:
            return L"was built with preview features of Java " + release + L" and needs exactly that release";
        case JavaNeed::JdkOrLater: return L"needs a JDK " + release + L" or later";
        case JavaNeed::AnyJava: break;
    }
    return L"can run on any Java, as far as ClassDrop can tell";
}

// What to install: "Java 21 or later", "Java 21", "a JDK 11 or later".
std::wstring WhatToInstall(const JavaRequirement& requirement) {
    const std::wstring release = ReleaseName(requirement.Release);
    switch (requirement.Need) {
        case JavaNeed::ExactRelease: return L"Java " + release;
        case JavaNeed::JdkOrLater: return L"a JDK " + release + L" or later";
        case JavaNeed::ReleaseOrLater:
        case JavaNeed::AnyJava: break;
    }
    return L"Java " + release + L" or later";
}

// "Java 8", "JDK 17", "Java 17 runtime", "a Java of unknown release".
std::wstring Described(const JavaRequirement& requirement, const FoundJava& java) {
    if (!java.Release) return L"a Java of unknown release";
    const std::wstring release = ReleaseName(*java.Release);
    if (requirement.Need != JavaNeed::JdkOrLater) return L"Java " + release;
    return java.IsJdk ? L"JDK " + release : L"Java " + release + L" runtime";
}

std::wstring_view SourceText(ReleaseSource source) {
    switch (source) {
        case ReleaseSource::ReleaseFile: return L"from its release file";
        case ReleaseSource::VersionBlock: return L"from the version block of its java.exe";
        case ReleaseSource::RegistryKeyName: return L"from its registry key's name";
        case ReleaseSource::FolderName: return L"from its folder's name";
        case ReleaseSource::Unknown: break;
    }
    return L"nothing tells";
}

std::wstring Verdict(const JavaChoice& choice, std::size_t index) {
    const JavaFit fit = FitOf(choice.Requirement, choice.Javas[index]);
    if (choice.Chosen == index) {
        return fit == JavaFit::Runs ? L"chosen" : L"chosen: its release is unknown, and no Java found is known to run the file";
    }
    switch (fit) {
        case JavaFit::TooOld: return L"too old";
        case JavaFit::OtherRelease: return L"not the release the preview features need";
        case JavaFit::NotAJdk: return L"not a JDK";
        case JavaFit::Unknown:
            if (choice.Chosen && *choice.Chosen > index) return L"passed over: its release is unknown, and a later one is known to run the file";
            break;
        case JavaFit::Runs: break;
    }
    return L"not needed: an earlier one runs the file";
}

// "1. Java 8 (from its release file) in "%CLASSDROP_HOME_1%": too old"
std::vector<std::wstring> ShownChoice(const JavaLaunch& launch) {
    const JavaChoice& choice = launch.Choice;
    std::vector<std::wstring> lines = {std::wstring(kChoicePrefix) + Capitalised(Subject(launch)) + L" " +
                                       Need(choice.Requirement) + L"."};
    for (std::size_t i = 0; i < choice.Javas.size(); ++i) {
        const FoundJava& java = choice.Javas[i];
        lines.push_back(std::wstring(kChoicePrefix) + DecimalText(i + 1) + L". " + Described(choice.Requirement, java) +
                        L" (" + std::wstring(SourceText(java.Source)) + L") in " + HomeOf(i) + L": " + Verdict(choice, i));
    }
    return lines;
}

// "is Java 8", "is a Java 17 runtime, not a JDK", "is of unknown release"
std::wstring WhatTheFirstIs(const JavaRequirement& requirement, const FoundJava& java) {
    if (!java.Release) return L"is of unknown release";
    if (FitOf(requirement, java) == JavaFit::NotAJdk) {
        return L"is a Java " + ReleaseName(*java.Release) + L" runtime, not a JDK";
    }
    return L"is Java " + ReleaseName(*java.Release);
}

}  // namespace

std::vector<std::wstring> JavaChoiceLines(const JavaLaunch& launch) {
    const JavaChoice& choice = launch.Choice;
    std::vector<std::wstring> lines;
    if (choice.Shown) lines = ShownChoice(launch);
    if (choice.Chosen && *choice.Chosen > 0) {
        const FoundJava& chosen = choice.Javas[*choice.Chosen];
        lines.push_back(L"@echo Note: the first Java found, in " + HomeOf(0) + L", " +
                        WhatTheFirstIs(choice.Requirement, choice.Javas[0]) + L", and " + Subject(launch) + L" " +
                        Need(choice.Requirement) + L"; " + Described(choice.Requirement, chosen) + L" runs it instead.");
    }
    return lines;
}

std::vector<std::wstring> NoFittingJavaScript(const JavaLaunch& launch) {
    const JavaChoice& choice = launch.Choice;
    std::vector<std::wstring> lines;
    if (choice.Shown) lines = ShownChoice(launch);
    lines.push_back(L"@echo " + Capitalised(Subject(launch)) + L" " + Need(choice.Requirement) +
                    L", and no Java found can run it:");
    for (std::size_t i = 0; i < choice.Javas.size(); ++i) {
        lines.push_back(L"@echo   " + Described(choice.Requirement, choice.Javas[i]) + L" in " + HomeOf(i));
    }
    lines.push_back(L"@echo To run it, install " + WhatToInstall(choice.Requirement) +
                    L", or set JAVA_HOME to the folder of one, and drop the file again.");
    lines.push_back(L"@echo(");
    lines.push_back(L"@pause");
    return lines;
}

std::vector<EnvironmentEntry> JavaChoiceEnvironment(const JavaLaunch& launch) {
    std::vector<EnvironmentEntry> environment;
    for (std::size_t i = 0; i < launch.Choice.Javas.size(); ++i) {
        environment.push_back({std::wstring(kHomeVariable) + DecimalText(i + 1), launch.Choice.Javas[i].Home});
    }
    return environment;
}

}  // namespace classdrop
