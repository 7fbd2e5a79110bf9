#include "java_requirement.h"

#include "ascii_text.h"

namespace classdrop {
namespace {

constexpr std::uint16_t kFirstMajor = 45;
constexpr std::uint16_t kMajorOfFirstPreviews = 56;
constexpr std::uint16_t kPreviewMinor = 0xFFFF;
constexpr JavaRelease kFirstSourceLauncher = 11;

}  // namespace

std::optional<ClassFileVersion> ReadClassFileVersion(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || bytes[0] != 0xCA || bytes[1] != 0xFE || bytes[2] != 0xBA || bytes[3] != 0xBE) {
        return std::nullopt;
    }
    return ClassFileVersion{static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]),
                            static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5])};
}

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
