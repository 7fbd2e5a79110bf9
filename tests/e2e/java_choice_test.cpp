// Choosing the Java that can run a dropped file, under Wine, with stand-in installations: each a
// stand-in java.exe in <home>\bin beside a release file as the JDKs write it, placed where users
// and installers put Javas (PATH, JAVA_HOME, the registry, Program Files, the IDE's .jdks folder).
// The class files carry the version bytes of the release they need; the stand-in records the run.
// Every place the launcher looks is a folder of the workspace, named by the launcher's own
// environment (ProgramW6432, ProgramFiles, LOCALAPPDATA, USERPROFILE) or by keys in
// HKEY_CURRENT_USER, which it reads in both registry views: so the rows do not depend on the
// bitness of the launcher or of this test. A java.exe that is a symbolic link (judged by its
// target, passed over when the target is gone) is not among these rows: the unit tests of the
// run over the fake platform cover it.
#include "launch_checks.h"
#include "registry_key_for_test.h"

#include "console_driver.h"
#include "file_system.h"
#include "message_box_driver.h"
#include "minimal_class_file.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace classdrop::e2e {
namespace {

using test_support::ConsoleScreen;
using test_support::MakeFolderTree;

std::string ClassBytes(std::uint16_t major, std::uint16_t minor = 0) {
    const std::vector<std::uint8_t> bytes = fixtures::MinimalClassFile(L"Hello", major, minor);
    return std::string(bytes.begin(), bytes.end());
}

class ChoosingJava : public testing::Test {
protected:
    // Every place is the workspace's: nothing of the machine's own Javas can take part.
    void SetUp() override { options = WithOnlyTheWorkspacesPlaces(workspace); }

    // <home>\bin\java.exe (the stand-in), with a release file when a version is given, and
    // javac.exe for a JDK. Returns java.exe's path.
    std::wstring Install(const std::wstring& name, std::optional<std::string> javaVersion, bool jdk = true,
                         const std::string& modules = "java.base jdk.compiler") {
        const std::wstring home = workspace.Resolve(name);
        MakeFolderTree(home + L"\\bin");
        const std::wstring java = home + L"\\bin\\java.exe";
        EXPECT_TRUE(CopyFileW(workspace.StandInJava().c_str(), java.c_str(), FALSE)) << Utf8(java);
        if (jdk) {
            EXPECT_TRUE(CopyFileW(workspace.StandInJava().c_str(), (home + L"\\bin\\javac.exe").c_str(), FALSE));
        }
        if (javaVersion) {
            workspace.AddFile(home + L"\\release", "IMPLEMENTOR=\"Eclipse Adoptium\"\r\nJAVA_VERSION=\"" + *javaVersion +
                "\"\r\nMODULES=\"" + modules + "\"\r\nOS_ARCH=\"x86_64\"\r\n");
        }
        return java;
    }

    void OnPath(const std::wstring& javaProgram) {
        const std::wstring folder = javaProgram.substr(0, javaProgram.rfind(L'\\'));
        options.Environment.insert_or_assign(L"PATH", folder + L";" + kPathWithoutJava);
    }

    void JavaHome(const std::wstring& name) { options.Environment.insert_or_assign(L"JAVA_HOME", workspace.Resolve(name)); }

    LauncherSession& Drop(const std::wstring& file, const std::string& bytes) {
        dropped = workspace.Resolve(file);
        workspace.AddFile(dropped, bytes);
        return workspace.StartLauncher(InQuotes(dropped), options);
    }

    const ConsoleScreen& Paused(LauncherSession& session) {
        EXPECT_NO_FATAL_FAILURE(ExpectPaused(session));
        return session.LastScreen();
    }

    // Drops a class of this version: `java` runs it, and the console says nothing new, as when the
    // Java found first runs.
    void ExpectClassRunsQuietly(std::uint16_t major, const std::wstring& java) {
        LauncherSession& session = Drop(L"Classes\\Hello.class", ClassBytes(major));
        const ConsoleScreen& screen = Paused(session);
        ASSERT_FALSE(HasFatalFailure());
        ExpectRan(screen, java, L"\"Hello\"", {L"Hello"});
        EXPECT_FALSE(screen.Shows(L"Note")) << Utf8(screen.Text());
        ExpectEndsAfterKey(workspace, session);
    }

    // The console shows that `java` ran with these arguments, and it did, once.
    void ExpectRan(const ConsoleScreen& screen, const std::wstring& java, const std::wstring& arguments,
                   const std::vector<std::wstring>& recorded) {
        ExpectShows(screen, L"\"" + java + L"\" " + arguments);
        const std::vector<StandInRun> runs = workspace.StandInRuns();
        ASSERT_EQ(runs.size(), 1u) << "java must run exactly once";
        EXPECT_EQ(runs[0].Arguments, recorded);
    }

    E2eWorkspace workspace;
    LaunchOptions options;
    std::wstring dropped;
};

TEST_F(ChoosingJava, PathTooOldJavaHomeNewEnough) {
    OnPath(Install(L"jre8", "1.8.0_392", false));
    const std::wstring jdk17 = Install(L"jdk-17", "17.0.9");
    JavaHome(L"jdk-17");
    LauncherSession& session = Drop(L"Classes\\Hello.class", ClassBytes(61));
    const ConsoleScreen& screen = Paused(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"Note: the first Java found, in \"" + workspace.Resolve(L"jre8") +
        L"\", is Java 8, and this class needs Java 17 or later; Java 17 runs it instead.");
    ExpectRan(screen, jdk17, L"\"Hello\"", {L"Hello"});
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(ChoosingJava, PathNewEnoughRunsThoughANewerOneIsElsewhere) {
    const std::wstring jdk17 = Install(L"jdk-17", "17.0.9");
    OnPath(jdk17);
    Install(L"jdk-21", "21.0.2");
    JavaHome(L"jdk-21");
    ExpectClassRunsQuietly(61, jdk17);
}

TEST_F(ChoosingJava, EveryJavaTooOldIsExplainedAndNothingRuns) {
    OnPath(Install(L"jre8", "1.8.0_392", false));
    Install(L"jdk-17", "17.0.9");
    JavaHome(L"jdk-17");
    LauncherSession& session = Drop(L"Classes\\Hello.class", ClassBytes(65));
    const ConsoleScreen& screen = Paused(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"This class needs Java 21 or later, and no Java found can run it:");
    ExpectShows(screen, L"Java 8 in \"" + workspace.Resolve(L"jre8") + L"\"");
    ExpectShows(screen, L"Java 17 in \"" + workspace.Resolve(L"jdk-17") + L"\"");
    ExpectShows(screen, L"To run it, install Java 21 or later, or set JAVA_HOME to the folder of one, and drop the "
                        L"file again.");
    EXPECT_FALSE(workspace.StandInRan()) << "a Java ran";
    ExpectEndsAfterKey(workspace, session, 8);
}

TEST_F(ChoosingJava, APreviewClassRunsOnExactlyItsReleaseWithPreviewEnabled) {
    OnPath(Install(L"jdk-22", "22.0.1"));
    const std::wstring jdk21 = Install(L"jdk-21", "21.0.2");
    JavaHome(L"jdk-21");
    LauncherSession& session = Drop(L"Classes\\Hello.class", ClassBytes(65, 0xFFFF));
    const ConsoleScreen& screen = Paused(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"is Java 22, and this class was built with preview features of Java 21 and needs exactly that "
                        L"release; Java 21 runs it instead.");
    ExpectRan(screen, jdk21, L"--enable-preview \"Hello\"", {L"--enable-preview", L"Hello"});
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(ChoosingJava, AJarWhoseMainClassNeedsANewerReleaseFoundOnlyInTheIdesFolder) {
    OnPath(Install(L"jdk-17", "17.0.9"));
    const std::wstring jdk21 = Install(L"Profile\\.jdks\\openjdk-21.0.1", "21.0.1");
    const std::vector<std::uint8_t> jar = fixtures::ZipBuilder()
        .Add("META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\nMain-Class: app.Main\r\n\r\n")
        .Add("app/Main.class", ClassBytes(65))
        .Bytes();
    LauncherSession& session = Drop(L"Apps\\App.jar", std::string(jar.begin(), jar.end()));
    const ConsoleScreen& screen = Paused(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"this jar's main class needs Java 21 or later; Java 21 runs it instead.");
    ExpectRan(screen, jdk21, L"-jar \"App.jar\"", {L"-jar", L"App.jar"});
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(ChoosingJava, AJarWithoutAMainClassGetsABox) {
    OnPath(Install(L"jdk-17", "17.0.9"));
    const std::vector<std::uint8_t> jar =
        fixtures::ZipBuilder().Add("META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\n\r\n").Add("lib/A.class", ClassBytes(61)).Bytes();
    LauncherSession& session = Drop(L"Apps\\Library.jar", std::string(jar.begin(), jar.end()));
    ExpectBox(workspace, session,
        ShowsBox{L"The following jar names no main class (Main-Class) in its manifest, so there is nothing to run:\r{W}\\Apps\\Library.jar",
            6},
        workspace.TempFolder());
}

TEST_F(ChoosingJava, ASourceFileRunsOnAJdkThoughARuntimeIsFirstOnPath) {
    OnPath(Install(L"jre-17", "17.0.9", false, "java.base java.desktop"));
    const std::wstring jdk = Install(L"jdk-17", "17.0.9");
    JavaHome(L"jdk-17");
    LauncherSession& session = Drop(L"src\\Hello.java", "class Hello { public static void main(String[] a) {} }\n");
    const ConsoleScreen& screen = Paused(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"is a Java 17 runtime, not a JDK, and this source file needs a JDK 11 or later; JDK 17 runs it instead.");
    ExpectRan(screen, jdk, L"\"Hello.java\"", {L"Hello.java"});
    ExpectEndsAfterKey(workspace, session);
}

struct RegistryRow {
    const char* Name;
    const wchar_t* Key;
    const wchar_t* Value;
};

void PrintTo(const RegistryRow& row, std::ostream* out) {
    *out << row.Name;
}

class ChoosingJavaFromTheRegistry : public ChoosingJava, public testing::WithParamInterface<RegistryRow> {};

TEST_P(ChoosingJavaFromTheRegistry, FindsTheVendorsEntry) {
    OnPath(Install(L"jre8", "1.8.0_392", false));
    const std::wstring jdk21 = Install(L"Vendor JDK", "21.0.1");
    // The vendor's key (SOFTWARE\<vendor>) is the test's own, removed whole.
    const std::wstring& keyPath = GetParam().Key;
    const std::wstring vendor = keyPath.substr(0, keyPath.find(L'\\', keyPath.find(L'\\') + 1));
    const RegistryKeyForTest key(HKEY_CURRENT_USER, vendor);
    ASSERT_NO_FATAL_FAILURE(
        key.SetString(keyPath.substr(vendor.size() + 1), GetParam().Value, workspace.Resolve(L"Vendor JDK")));
    LauncherSession& session = Drop(L"Classes\\Hello.class", ClassBytes(65));
    const ConsoleScreen& screen = Paused(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectRan(screen, jdk21, L"\"Hello\"", {L"Hello"});
    ExpectEndsAfterKey(workspace, session);
}

INSTANTIATE_TEST_SUITE_P(Vendors, ChoosingJavaFromTheRegistry, testing::Values(
    RegistryRow{"Liberica", L"SOFTWARE\\BellSoft\\Liberica\\jdk-21", L"InstallationPath"},
    RegistryRow{"Semeru", L"SOFTWARE\\Semeru\\JDK\\21.0.1.12\\openj9\\MSI", L"Path"}),
    RowName<RegistryRow>);

TEST_F(ChoosingJava, AJdkFoundOnlyInAProgramFilesVendorFolder) {
    // No release file: the folder's name tells the release, as the installer named it.
    const std::wstring jdk = Install(L"Program Files\\Eclipse Adoptium\\jdk-21.0.2.13-hotspot", std::nullopt);
    Install(L"Program Files\\Eclipse Adoptium\\jdk-8.0.392.8-hotspot", std::nullopt);
    options.Environment.insert_or_assign(L"CLASSDROP_DEBUG", L"1");
    LauncherSession& session = Drop(L"Classes\\Hello.class", ClassBytes(65));
    const ConsoleScreen& screen = Paused(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectRan(screen, jdk, L"\"Hello\"", {L"Hello"});
    // What CLASSDROP_DEBUG shows: the need, then each Java with its release, where that came from, the verdict.
    ExpectShows(screen, L"Java choice: This class needs Java 21 or later.");
    ExpectShows(screen, L"Java choice: 1. Java 21 (from its folder's name) in \"" +
        workspace.Resolve(L"Program Files\\Eclipse Adoptium\\jdk-21.0.2.13-hotspot") + L"\": chosen");
    ExpectShows(screen, L"Java choice: 2. Java 8 (from its folder's name) in \"" +
        workspace.Resolve(L"Program Files\\Eclipse Adoptium\\jdk-8.0.392.8-hotspot") + L"\": too old");
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(ChoosingJava, TheReleaseFromTheVersionBlockOfJavaExe) {
    OnPath(Install(L"jre8", "1.8.0_392", false));
    // No release file, no number in the folder's name: only java.exe's version block tells.
    const std::wstring home = workspace.Resolve(L"Tools\\Unnamed Java");
    MakeFolderTree(home + L"\\bin");
    const std::wstring java = home + L"\\bin\\java.exe";
    const std::wstring versioned = test_support::RunningExeFolder() + L"\\stand-in-java-21\\java.exe";
    ASSERT_TRUE(CopyFileW(versioned.c_str(), java.c_str(), FALSE));
    options.Environment.insert_or_assign(L"PATH", workspace.Resolve(L"jre8\\bin") + L";" + home + L"\\bin;" + kPathWithoutJava);
    options.Environment.insert_or_assign(L"CLASSDROP_DEBUG", L"yes");
    LauncherSession& session = Drop(L"Classes\\Hello.class", ClassBytes(65));
    const ConsoleScreen& screen = Paused(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"Java choice: 2. Java 21 (from the version block of its java.exe) in \"" + home + L"\": chosen");
    ExpectRan(screen, java, L"\"Hello\"", {L"Hello"});
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(ChoosingJava, AJavaWithNoWayToTellItsReleaseStillRuns) {
    const std::wstring java = Install(L"Tools\\SomeJava", std::nullopt);
    OnPath(java);
    ExpectClassRunsQuietly(65, java);
}

}  // namespace
}  // namespace classdrop::e2e
