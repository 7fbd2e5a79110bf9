#include <gtest/gtest.h>

#include "embedded_files.h"
#include "java_requirement.h"

namespace classdrop {
namespace {

TEST(RequirementOfClassFile, MapsEachVersionToTheFirstReleaseThatRunsIt) {
    const struct {
        std::uint16_t major, minor;
        JavaRequirement expected;
        const wchar_t* releaseName;
    } cases[] = {
        {45, 3, {JavaNeed::ReleaseOrLater, 1}, L"1.1"},
        {46, 0, {JavaNeed::ReleaseOrLater, 2}, L"1.2"},
        {47, 0, {JavaNeed::ReleaseOrLater, 3}, L"1.3"},
        {48, 0, {JavaNeed::ReleaseOrLater, 4}, L"1.4"},
        {49, 0, {JavaNeed::ReleaseOrLater, 5}, L"5"},
        {50, 0, {JavaNeed::ReleaseOrLater, 6}, L"6"},
        {51, 0, {JavaNeed::ReleaseOrLater, 7}, L"7"},
        {52, 0, {JavaNeed::ReleaseOrLater, 8}, L"8"},
        {53, 0, {JavaNeed::ReleaseOrLater, 9}, L"9"},
        {55, 0, {JavaNeed::ReleaseOrLater, 11}, L"11"},
        {61, 0, {JavaNeed::ReleaseOrLater, 17}, L"17"},
        {65, 0, {JavaNeed::ReleaseOrLater, 21}, L"21"},
        {69, 0, {JavaNeed::ReleaseOrLater, 25}, L"25"},
        {70, 0, {JavaNeed::ReleaseOrLater, 26}, L"26"},
        // Preview features: exactly that release.
        {56, 0xFFFF, {JavaNeed::ExactRelease, 12}, L"12"},
        {65, 0xFFFF, {JavaNeed::ExactRelease, 21}, L"21"},
        {70, 0xFFFF, {JavaNeed::ExactRelease, 26}, L"26"},
        // Before Java 12 there were no preview features; other minor versions mean nothing.
        {52, 0xFFFF, {JavaNeed::ReleaseOrLater, 8}, L"8"},
        {61, 3, {JavaNeed::ReleaseOrLater, 17}, L"17"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.major << "." << row.minor);
        const JavaRequirement requirement = RequirementOfClassFile({row.major, row.minor});
        EXPECT_EQ(requirement, row.expected);
        EXPECT_EQ(ReleaseName(requirement.Release), row.releaseName);
    }
    // No class file has a version below 45: java will reject it, any Java may do that.
    EXPECT_EQ(RequirementOfClassFile({44, 0}), JavaRequirement{});
    EXPECT_EQ(RequirementOfClassFile({0, 0}), JavaRequirement{});
}

TEST(RequirementOfSourceFile, IsAJdkOfEleven) {
    EXPECT_EQ(RequirementOfSourceFile(), (JavaRequirement{JavaNeed::JdkOrLater, 11}));
}

}  // namespace
}  // namespace classdrop
