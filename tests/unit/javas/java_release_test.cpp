#include <gtest/gtest.h>

#include <string>

#include "java_release.h"

namespace classdrop {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ReadReleaseFile, ReadsTheReleaseAndWhetherItIsAJdk) {
    const struct {
        const char* name;
        std::string text;
        ReleaseFileFacts expected;
    } cases[] = {
        // Java 8's sparse form: no MODULES line.
        {"Java 8", "JAVA_VERSION=\"1.8.0_392\"\nOS_NAME=\"Windows\"\nOS_VERSION=\"5.2\"\nOS_ARCH=\"amd64\"\n",
         {8, false, false}},
        {"a JDK 17, CR LF",
         "IMPLEMENTOR=\"Eclipse Adoptium\"\r\nJAVA_VERSION=\"17.0.9\"\r\nJAVA_VERSION_DATE=\"2023-10-17\"\r\n"
         "MODULES=\"java.base java.compiler jdk.compiler jdk.jdeps\"\r\n",
         {17, true, true}},
        {"a runtime of 17 (jlink: no jdk.compiler)", "JAVA_VERSION=\"17.0.2\"\nMODULES=\"java.base java.compiler jdk.compilerx\"\n",
         {17, true, false}},
        {"a bare 21", "JAVA_VERSION=\"21\"\n", {21, false, false}},
        {"no quotes, CR only", "JAVA_VERSION=22.0.1\rMODULES=jdk.compiler\r", {22, true, true}},
        {"blanks around", "  JAVA_VERSION = \"11.0.21\"  \n", {11, false, false}},
        {"an early-access version", "JAVA_VERSION=\"24-ea\"\n", {24, false, false}},
        {"no JAVA_VERSION", "IMPLEMENTOR=\"Oracle Corporation\"\nJAVA_RUNTIME_VERSION=\"17.0.9+11\"\n", {std::nullopt, false, false}},
        {"a version that is no number", "JAVA_VERSION=\"unknown\"\n", {std::nullopt, false, false}},
        {"empty", "", {std::nullopt, false, false}},
        {"not text", std::string("\xFF\xFE\0J\0A\0V\0A", 10), {std::nullopt, false, false}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadReleaseFile(Bytes(row.text)), row.expected);
    }
}

TEST(ReleaseOfName, ReadsTheVersionInRegistryKeysAndFolders) {
    const struct {
        const wchar_t* name;
        std::optional<JavaRelease> expected;
    } cases[] = {
        {L"jdk-21.0.2.13-hotspot", 21}, {L"jdk1.8.0_392", 8}, {L"zulu-17", 17}, {L"jre1.8.0_391", 8},
        {L"1.8", 8}, {L"1.8.0_91", 8}, {L"17.0.9", 17}, {L"11", 11}, {L"jdk-17.0.9+9", 17},
        {L"zulu17.44.53-ca-jdk17.0.8.1-win_x64", 17}, {L"corretto-21.0.1", 21}, {L"sapmachine-jdk-22", 22},
        {L"1.4.2_19", 4}, {L"jdk", std::nullopt}, {L"current", std::nullopt}, {L"Java", std::nullopt},
        {L"jdk-2024", std::nullopt}, {L"jdk-0", std::nullopt}, {L"", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.name);
        EXPECT_EQ(ReleaseOfName(row.name), row.expected);
    }
    EXPECT_EQ(ReleaseOfVersionText(L"1.8.0_392"), 8u);
    EXPECT_EQ(ReleaseOfVersionText(L"jdk-17"), std::nullopt);  // a version starts with its number
}

TEST(ReleaseOfFileVersion, ReadsJavaExeVersionBlocks) {
    EXPECT_EQ(ReleaseOfFileVersion(8, 0), 8u);    // 8.0.3920.8
    EXPECT_EQ(ReleaseOfFileVersion(17, 0), 17u);  // 17.0.9.0
    EXPECT_EQ(ReleaseOfFileVersion(1, 4), 4u);    // 1.4.2.19
    EXPECT_EQ(ReleaseOfFileVersion(0, 0), std::nullopt);
    EXPECT_EQ(ReleaseOfFileVersion(1, 0), std::nullopt);
}

}  // namespace
}  // namespace classdrop
