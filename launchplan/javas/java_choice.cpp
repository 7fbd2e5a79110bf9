#include "java_choice.h"

namespace classdrop {

JavaFit FitOf(const JavaRequirement& requirement, const FoundJava& java) {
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
