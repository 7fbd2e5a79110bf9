#include "java_choice_script.h"

#include <algorithm>

#include "ascii_text.h"
#include "optional_modules.h"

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

// "JavaFX", "JAXB and JAX-WS", "JAXB, JAX-WS and CORBA": the APIs that hold the modules, each once.
std::wstring ApisOf(const std::vector<std::wstring>& modules) {
    std::vector<std::wstring_view> apis;
    for (const std::wstring& name : modules) {
        const OptionalModule* module = FindOptionalModule(name);
        const std::wstring_view api = module ? module->Api : std::wstring_view(name);
        if (std::find(apis.begin(), apis.end(), api) == apis.end()) apis.push_back(api);
    }
    std::wstring text;
    for (std::size_t i = 0; i < apis.size(); ++i) {
        if (i > 0) text += i + 1 == apis.size() ? L" and " : L", ";
        text += apis[i];
    }
    return text;
}

// What the program needs of a Java's release, then what it uses: "needs Java 11 or later and uses
// JavaFX", "uses JAXB".
std::wstring Need(const JavaRequirement& requirement);

std::wstring NeedWithModules(const JavaRequirement& requirement) {
    if (requirement.Modules.empty()) return Need(requirement);
    const std::wstring uses = L"uses " + ApisOf(requirement.Modules);
    if (requirement.Need == JavaNeed::AnyJava) return uses;
    return Need(requirement) + L" and " + uses;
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
        if (choice.JavaFxFromSdk) return L"chosen, with the OpenJFX SDK's modules";
        return fit == JavaFit::Runs ? L"chosen" : L"chosen: its release is unknown, and no Java found is known to run the file";
    }
    switch (fit) {
        case JavaFit::TooOld: return L"too old";
        case JavaFit::OtherRelease: return L"not the release the preview features need";
        case JavaFit::NotAJdk: return L"not a JDK";
        case JavaFit::LacksModule: return L"without " + ApisOf(ModulesLacking(choice.Requirement, choice.Javas[index]));
        case JavaFit::Unknown:
            if (choice.Chosen && *choice.Chosen > index) return L"passed over: its release is unknown, and a later one is known to run the file";
            break;
        case JavaFit::Runs: break;
    }
    return L"not needed: an earlier one runs the file";
}

// For a program that uses modules not every Java has: which of them the Java has, as far as can
// be told. "; of the modules used it has javafx.base, not javafx.controls".
std::wstring ModulesOf(const JavaRequirement& requirement, const FoundJava& java) {
    if (requirement.Modules.empty()) return {};
    std::wstring has, lacks, unknown;
    const auto add = [](std::wstring& list, const std::wstring& name) { list += (list.empty() ? L"" : L", ") + name; };
    for (const std::wstring& name : requirement.Modules) {
        const std::optional<bool> held = HasModule(name, java);
        add(held == true ? has : held == false ? lacks : unknown, name);
    }
    std::wstring text = L"; of the modules used it has " + (has.empty() ? std::wstring(L"none") : has);
    if (!lacks.empty()) text += L", not " + lacks;
    if (!unknown.empty()) text += L", and cannot tell of " + unknown;
    return text;
}

// "1. Java 8 (from its release file) in "%CLASSDROP_HOME_1%": too old"
std::vector<std::wstring> ShownChoice(const JavaLaunch& launch) {
    const JavaChoice& choice = launch.Choice;
    std::vector<std::wstring> lines = {std::wstring(kChoicePrefix) + Capitalised(Subject(launch)) + L" " +
                                       NeedWithModules(choice.Requirement) + L"."};
    for (std::size_t i = 0; i < choice.Javas.size(); ++i) {
        const FoundJava& java = choice.Javas[i];
        lines.push_back(std::wstring(kChoicePrefix) + DecimalText(i + 1) + L". " + Described(choice.Requirement, java) +
                        L" (" + std::wstring(SourceText(java.Source)) + L") in " + HomeOf(i) + L": " + Verdict(choice, i) +
                        ModulesOf(choice.Requirement, java));
    }
    return lines;
}

// "is Java 8", "is a Java 17 runtime, not a JDK", "is of unknown release"
std::wstring WhatTheFirstIs(const JavaRequirement& requirement, const FoundJava& java) {
    if (!java.Release) return L"is of unknown release";
    const JavaFit fit = FitOf(requirement, java);
    if (fit == JavaFit::NotAJdk) return L"is a Java " + ReleaseName(*java.Release) + L" runtime, not a JDK";
    if (fit == JavaFit::LacksModule) {
        return L"is Java " + ReleaseName(*java.Release) + L" without " + ApisOf(ModulesLacking(requirement, java));
    }
    return L"is Java " + ReleaseName(*java.Release);
}

// What to install, or put beside the program, for the modules it uses.
std::vector<std::wstring> HowToGetModules(const JavaRequirement& requirement) {
    std::vector<std::wstring> lines;
    const std::wstring release = requirement.Need == JavaNeed::AnyJava ? L"11" : ReleaseName(std::max(requirement.Release, 11u));
    if (UsesJavaFx(requirement.Modules)) {
        lines.push_back(L"@echo To run it, install a Java " + release +
                        L" or later that includes JavaFX (some vendors offer such builds), or unzip the OpenJFX SDK "
                        L"into your user folder or Downloads, or set PATH_TO_FX to the SDK's lib folder; then drop "
                        L"the file again.");
    }
    std::vector<std::wstring> others;
    for (const std::wstring& name : requirement.Modules) {
        if (!IsJavaFxModule(name)) others.push_back(name);
    }
    if (!others.empty()) {
        const OptionalModule* module = FindOptionalModule(others.front());
        std::wstring releases;
        if (module && module->LastRelease != 0) {
            releases = L" (Java " + ReleaseName(module->FirstRelease) + L" to " + ReleaseName(module->LastRelease) + L")";
        }
        lines.push_back(L"@echo To run it, install a Java that includes " + ApisOf(others) + releases +
                        L", or put the jars that provide it in the lib folder beside the program; then drop the file "
                        L"again.");
    }
    return lines;
}

}  // namespace

std::vector<std::wstring> JavaChoiceLines(const JavaLaunch& launch) {
    const JavaChoice& choice = launch.Choice;
    std::vector<std::wstring> lines;
    if (choice.Shown) lines = ShownChoice(launch);
    if (choice.AvoidsSourceRefusal && choice.Chosen) {
        lines.push_back(L"@echo Note: JDK 11 refuses a source file whose class file is beside it; " +
                        Described(choice.Requirement, choice.Javas[*choice.Chosen]) + L" runs it instead.");
    } else if (!launch.ModulePath.empty() && choice.Chosen) {
        const FoundJava& chosen = choice.Javas[*choice.Chosen];
        lines.push_back(L"@echo Note: no Java found has JavaFX, which " + Subject(launch) + L" uses; " +
                        Described(choice.Requirement, chosen) + L" in " + HomeOf(*choice.Chosen) +
                        L" runs it with the OpenJFX SDK in \"%CLASSDROP_MODULE_PATH%\".");
    } else if (choice.Chosen && *choice.Chosen > 0) {
        const FoundJava& chosen = choice.Javas[*choice.Chosen];
        lines.push_back(L"@echo Note: the first Java found, in " + HomeOf(0) + L", " +
                        WhatTheFirstIs(choice.Requirement, choice.Javas[0]) + L", and " + Subject(launch) + L" " +
                        NeedWithModules(choice.Requirement) + L"; " + Described(choice.Requirement, chosen) +
                        L" runs it instead.");
    }
    return lines;
}

std::vector<std::wstring> NoFittingJavaScript(const JavaLaunch& launch) {
    const JavaChoice& choice = launch.Choice;
    std::vector<std::wstring> lines;
    if (choice.Shown) lines = ShownChoice(launch);
    const JavaRequirement& requirement = choice.Requirement;
    lines.push_back(L"@echo " + Capitalised(Subject(launch)) + L" " + NeedWithModules(requirement) +
                    L", and no Java found can run it:");
    for (std::size_t i = 0; i < choice.Javas.size(); ++i) {
        std::wstring line = L"@echo   " + Described(requirement, choice.Javas[i]) + L" in " + HomeOf(i);
        if (!requirement.Modules.empty()) line += L": " + Verdict(choice, i);
        lines.push_back(std::move(line));
    }
    if (requirement.Modules.empty()) {
        lines.push_back(L"@echo To run it, install " + WhatToInstall(requirement) +
                        L", or set JAVA_HOME to the folder of one, and drop the file again.");
    } else {
        for (std::wstring& line : HowToGetModules(requirement)) lines.push_back(std::move(line));
    }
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
