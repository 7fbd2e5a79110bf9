#include "java_requirement.h"

#include "ascii_text.h"

namespace classdrop {
namespace {

constexpr std::uint16_t kFirstMajor = 45;
constexpr std::uint16_t kMajorOfFirstPreviews = 56;
constexpr std::uint16_t kPreviewMinor = 0xFFFF;
constexpr JavaRelease kFirstSourceLauncher = 11;

}  // namespace

JavaRequirement RequirementOfClassFile(ClassFileVersion version) {
    if (version.Major < kFirstMajor) return {};
    const JavaRelease release = version.Major - 44u;
    if (version.Major >= kMajorOfFirstPreviews && version.Minor == kPreviewMinor) {
        return {JavaNeed::ExactRelease, release};
    }
    return {JavaNeed::ReleaseOrLater, release};
}

JavaRequirement RequirementOfSourceFile() { return {JavaNeed::JdkOrLater, kFirstSourceLauncher}; }

std::wstring ReleaseName(JavaRelease release) {
    return release < 5 ? L"1." + DecimalText(release) : DecimalText(release);
}

}  // namespace classdrop
