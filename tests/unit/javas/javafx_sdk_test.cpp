#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "javafx_sdk.h"

namespace classdrop {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(JavaFxReleaseOfProperties, ReadsTheSdksVersion) {
    const struct {
        const char* name;
        std::string text;
        std::optional<JavaRelease> expected;
    } cases[] = {
        // As OpenJFX's SDKs write the file.
        {"21.0.2", "javafx.version=21.0.2\njavafx.runtime.version=21.0.2+5\njavafx.runtime.build=5\n", 21},
        {"11.0.2", "javafx.version=11.0.2\njavafx.runtime.version=11.0.2+1\njavafx.runtime.build=1\n", 11},
        {"a bare 17", "javafx.version=17\njavafx.runtime.version=17+18\njavafx.runtime.build=18\n", 17},
        {"an early-access build", "javafx.version=24-ea\njavafx.runtime.version=24-ea+5\njavafx.runtime.build=5\n", 24},
        {"a JDK's bundled JavaFX", "javafx.version=25.0.4+1\njavafx.runtime.version=25.0.4+1\njavafx.runtime.build=b01\n", 25},
        {"CR LF and blanks", "javafx.version = 22.0.1  \r\njavafx.runtime.build=4\r\n", 22},
        {"a colon", "javafx.version:23\n", 23},
        {"a blank as the separator", "  javafx.version 20.0.2\n", 20},
        {"only the runtime version", "javafx.runtime.version=8.0.391-b13\n", 8},
        {"javafx.version over the runtime version", "javafx.runtime.version=21.0.1+2\njavafx.version=22\n", 22},
        {"a comment is no key", "#javafx.version=21\n! javafx.version=21\n", std::nullopt},
        {"a longer key", "javafx.version.extra=21\n", std::nullopt},
        {"no number", "javafx.version=unknown\n", std::nullopt},
        {"no newline at the end", "javafx.runtime.build=5\njavafx.version=19", 19},
        {"empty", "", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JavaFxReleaseOfProperties(Bytes(row.text)), row.expected);
    }
}

// Each row from OpenJFX's release notes (doc-files/release-notes-NN.md): "JavaFX NN requires JDK
// MM or later"; JavaFX 11 runs on "either JDK 10 ... or JDK 11".
TEST(LeastJavaForJavaFx, FollowsTheReleaseNotes) {
    const struct {
        JavaRelease javaFx;
        JavaRelease leastJava;
    } cases[] = {
        {11, 10}, {12, 11}, {13, 11}, {14, 11}, {15, 11}, {16, 11}, {17, 11}, {18, 11}, {19, 11},
        {20, 17}, {21, 17}, {22, 17}, {23, 21}, {24, 22}, {25, 23}, {26, 24}, {27, 25},
        // newer than the notes: two releases before, as the newest ones
        {28, 26}, {40, 38},
        // bundled with a Java of their own release
        {8, 8}, {10, 10},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(LeastJavaForJavaFx(row.javaFx), row.leastJava) << "JavaFX " << row.javaFx;
    }
}

TEST(PlacesOfJavaFxSdks, NamesEachPlaceOnce) {
    SdkEnvironment environment;
    environment.PathToFx = L"\"C:\\javafx-sdk-21.0.2\\lib\\\"";
    environment.UserProfile = L"C:\\Users\\Zoë";
    environment.LocalAppData = L"C:\\Users\\Zoë\\AppData\\Local\\";
    environment.ProgramFiles64 = L"C:\\Program Files";
    environment.ProgramFiles32 = L"C:\\Program Files (x86)";
    environment.Scoop = L"D:\\scoop";
    EXPECT_EQ(PlacesOfJavaFxSdks(environment),
              (JavaFxSdkPlaces{L"C:\\javafx-sdk-21.0.2\\lib",
                               {L"C:\\Users\\Zoë", L"C:\\Users\\Zoë\\Downloads", L"C:\\Users\\Zoë\\AppData\\Local\\Programs",
                                L"C:\\Program Files", L"C:\\Program Files (x86)"},
                               {L"D:\\scoop\\apps\\openjfx\\current", L"C:\\Users\\Zoë\\scoop\\apps\\openjfx\\current"}}));

    // 32-bit Windows: one Program Files; Scoop in the profile; PATH_TO_FX set without quotes.
    SdkEnvironment thirtyTwo;
    thirtyTwo.PathToFx = L"D:\\fx\\javafx-sdk-17.0.10\\lib";
    thirtyTwo.UserProfile = L"C:\\Users\\Ann\\";
    thirtyTwo.ProgramFiles64 = L"C:\\Program Files";
    thirtyTwo.ProgramFiles32 = L"c:\\program files\\";
    EXPECT_EQ(PlacesOfJavaFxSdks(thirtyTwo),
              (JavaFxSdkPlaces{L"D:\\fx\\javafx-sdk-17.0.10\\lib",
                               {L"C:\\Users\\Ann", L"C:\\Users\\Ann\\Downloads", L"C:\\Program Files"},
                               {L"C:\\Users\\Ann\\scoop\\apps\\openjfx\\current"}}));

    // Nothing set, or nothing absolute: no place.
    EXPECT_EQ(PlacesOfJavaFxSdks({}), JavaFxSdkPlaces{});
    SdkEnvironment relative;
    relative.PathToFx = L"javafx-sdk-21\\lib";
    relative.UserProfile = L"Users\\Ann";
    relative.Scoop = L"\"\"";
    EXPECT_EQ(PlacesOfJavaFxSdks(relative), JavaFxSdkPlaces{});
    SdkEnvironment quotesOnly;
    quotesOnly.PathToFx = L"\"\"";
    EXPECT_EQ(PlacesOfJavaFxSdks(quotesOnly).PathToFx, L"");
}

TEST(IsJavaFxSdkFolderName, KnowsTheSdksFolders) {
    for (const wchar_t* name : {L"javafx-sdk-21.0.2", L"javafx-sdk-11.0.2", L"javafx-sdk-17", L"JavaFX-SDK-22.0.1",
                                L"javafx-sdk-24-ea", L"javafx-sdk-21.0.2 (1)"}) {
        EXPECT_TRUE(IsJavaFxSdkFolderName(name)) << name;
    }
    for (const wchar_t* name : {L"javafx-sdk-", L"javafx-sdk", L"javafx-sdk-x", L"javafx-jmods-21.0.2",
                                L"openjfx-21.0.2_windows-x64_bin-sdk", L"my-javafx-sdk-21", L"javafx_sdk_21", L""}) {
        EXPECT_FALSE(IsJavaFxSdkFolderName(name)) << name;
    }
}

}  // namespace
}  // namespace classdrop
