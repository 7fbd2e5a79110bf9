#include "java_choice.h"

#include "optional_modules.h"

namespace classdrop {

namespace {

JavaFit ReleaseFit(const JavaRequirement& requirement, const FoundJava& java) {
    if (requirement.Need == JavaNeed::AnyJava) return JavaFit::Runs;
    if (!java.Release) return JavaFit::Unknown;
    switch (requirement.Need) {
        case JavaNeed::ExactRelease:
            return *java.Release == requirement.Release ? JavaFit::Runs : JavaFit::OtherRelease;
        case JavaNeed::JdkOrLater:
            if (*java.Release < requirement.Release) return JavaFit::TooOld;
            return java.IsJdk ? JavaFit::Runs : JavaFit::NotAJdk;
        case JavaNeed::ReleaseOrLater:
        case JavaNeed::AnyJava:
            break;
    }
    return *java.Release >= requirement.Release ? JavaFit::Runs : JavaFit::TooOld;
}

}  // namespace

std::optional<bool> HasModule(std::wstring_view name, const FoundJava& java) {
    const OptionalModule* module = FindOptionalModule(name);
    if (!module) return std::nullopt;
    return JavaHasModule(*module, java.Release, java.ListedModules, java.HasJfxrtJar);
}

JavaFit FitOf(const JavaRequirement& requirement, const FoundJava& java) {
    const JavaFit release = ReleaseFit(requirement, java);
    if (release != JavaFit::Runs) return release;
    bool unknown = false;
    for (const std::wstring& module : requirement.Modules) {
        const std::optional<bool> has = HasModule(module, java);
        if (has == false) return JavaFit::LacksModule;
        if (!has) unknown = true;
    }
    return unknown ? JavaFit::Unknown : JavaFit::Runs;
}

std::vector<std::wstring> ModulesLacking(const JavaRequirement& requirement, const FoundJava& java) {
    std::vector<std::wstring> lacking;
    for (const std::wstring& module : requirement.Modules) {
        if (HasModule(module, java) == false) lacking.push_back(module);
    }
    return lacking;
}

std::optional<std::size_t> ChooseJava(const JavaRequirement& requirement, const std::vector<FoundJava>& javas) {
    std::optional<std::size_t> firstUnknown;
    for (std::size_t i = 0; i < javas.size(); ++i) {
        const JavaFit fit = FitOf(requirement, javas[i]);
        if (fit == JavaFit::Runs) return i;
        if (fit == JavaFit::Unknown && !firstUnknown) firstUnknown = i;
    }
    return firstUnknown;
}

}  // namespace classdrop
