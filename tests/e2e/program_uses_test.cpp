// What a program uses, under Wine: the Java chosen for the modules a class needs (stand-in
// installations with release files as the JDKs write them), an OpenJFX SDK lent to a Java without
// JavaFX, the console's explanation when nothing fits, and, with the machine's real JVM through
// the java.exe bridge, a JavaFX class run from an SDK laid out as OpenJFX's, jars beside a class
// put on its class path, and a source beside its own class file.
//
// What Wine cannot show: JDK 11's refusal of a source beside its class ("class found on
// application class path") needs a JDK 11, and the machine's JDK is 17; the rows below show the
// choice that avoids it with stand-ins, and the unit tests of the run cover the folder kept off
// the class path when only a JDK 11 is there.
#include "real_jvm.h"

#include "console_driver.h"
#include "file_system.h"
#include "minimal_class_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace classdrop::e2e {
namespace {

using test_support::ConsoleScreen;
using test_support::MakeFolderTree;

const char* const kPlainModules = "java.base java.desktop java.sql jdk.compiler";
const char* const kFxModules = "java.base java.desktop javafx.base javafx.controls javafx.graphics jdk.compiler";

// Hello, a Java 8 class that refers to these classes.
std::string HelloUsing(const std::vector<std::wstring>& references) {
    std::vector<std::uint8_t> bytes = fixtures::ClassFileReferring(L"Hello", references);
    bytes[7] = 52;
    return std::string(bytes.begin(), bytes.end());
}

class ProgramUses : public testing::Test {
protected:
    void SetUp() override { options = WithOnlyTheWorkspacesPlaces(workspace); }

    // <home>\bin\java.exe (a stand-in, or the bridge to the real JVM) and javac.exe, with a release
    // file listing these modules.
    std::wstring Install(const std::wstring& name, const std::string& version, const std::string& modules,
                         bool bridge = false) {
        const std::wstring home = workspace.Resolve(name);
        MakeFolderTree(home + L"\\bin");
        const std::wstring java = home + L"\\bin\\java.exe";
        const std::wstring program = bridge ? BridgeFolder() + L"\\java.exe" : workspace.StandInJava();
        EXPECT_TRUE(CopyFileW(program.c_str(), java.c_str(), FALSE)) << Utf8(java);
        EXPECT_TRUE(CopyFileW(program.c_str(), (home + L"\\bin\\javac.exe").c_str(), FALSE));
        workspace.AddFile(home + L"\\release",
            "IMPLEMENTOR=\"Eclipse Adoptium\"\r\nJAVA_VERSION=\"" + version + "\"\r\nMODULES=\"" + modules + "\"\r\n");
        return java;
    }

    // An OpenJFX SDK of this release under the profile: lib\javafx.base.jar and javafx.properties.
    std::wstring Sdk(const std::wstring& folder, const std::string& version) {
        const std::wstring lib = workspace.Resolve(L"Profile\\" + folder + L"\\lib");
        EXPECT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"uses\\javafx.base.jar"), lib + L"\\javafx.base.jar"));
        workspace.AddFile(lib + L"\\javafx.properties", "javafx.version=" + version + "\njavafx.runtime.version=" + version +
            "+1\njavafx.runtime.build=1\n");
        return lib;
    }

    LauncherSession& Drop(const std::wstring& file, const std::string& bytes) {
        const std::wstring dropped = workspace.Resolve(file);
        workspace.AddFile(dropped, bytes);
        return workspace.StartLauncher(InQuotes(dropped), options);
    }

    LauncherSession& DropFixture(const std::wstring& fixture, const std::wstring& file) {
        const std::wstring dropped = workspace.Resolve(file);
        EXPECT_NO_FATAL_FAILURE(CopyTo(JavaFixture(fixture), dropped));
        return workspace.StartLauncher(InQuotes(dropped), options);
    }

    // These installations' bin folders on PATH, in this order.
    void OnPath(const std::vector<std::wstring>& homes) {
        std::wstring path;
        for (const std::wstring& home : homes) path += workspace.Resolve(home) + L"\\bin;";
        options.Environment.insert_or_assign(L"PATH", path + kPathWithoutJava);
    }

    // The stand-in ran once, with these arguments.
    void ExpectStandInRan(const std::vector<std::wstring>& arguments) {
        const std::vector<StandInRun> runs = workspace.StandInRuns();
        ASSERT_EQ(runs.size(), 1u) << "java must run exactly once";
        EXPECT_EQ(runs[0].Arguments, arguments);
    }

    E2eWorkspace workspace;
    LaunchOptions options;
};

TEST_F(ProgramUses, TheJavaWithJavaFxRunsAJavaFxClassAndTheConsoleSaysWhy) {
    Install(L"jdk-17", "17.0.9", kPlainModules);
    const std::wstring withFx = Install(L"jdk-17-fx", "17.0.9", kFxModules);
    OnPath({L"jdk-17", L"jdk-17-fx"});
    LauncherSession& session = Drop(L"Classes\\Hello.class", HelloUsing({L"javafx/application/Application"}));
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"Note: the first Java found, in \"" + workspace.Resolve(L"jdk-17") +
                            L"\", is Java 17 without JavaFX, and this class needs Java 8 or later and uses JavaFX; "
                            L"Java 17 runs it instead.");
    ExpectShows(screen, L"\"" + withFx + L"\" \"Hello\"");
    ExpectStandInRan({L"Hello"});
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(ProgramUses, AJaxbClassRunsOnTheJava8FoundAfterA17) {
    Install(L"jdk-17", "17.0.9", kPlainModules);
    const std::wstring jre8 = Install(L"jre8", "1.8.0_392", "");
    OnPath({L"jdk-17"});
    options.Environment.insert_or_assign(L"JAVA_HOME", workspace.Resolve(L"jre8"));
    LauncherSession& session = Drop(L"Classes\\Hello.class", HelloUsing({L"javax/xml/bind/JAXBContext"}));
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"is Java 17 without JAXB, and this class needs Java 8 or later and uses JAXB; Java 8 runs it instead.");
    ExpectShows(screen, L"\"" + jre8 + L"\" \"Hello\"");
    ExpectStandInRan({L"Hello"});
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(ProgramUses, AnSdkInTheProfileLendsJavaFxToAJavaWithout) {
    const std::wstring jdk = Install(L"jdk-21", "21.0.2", kPlainModules);
    OnPath({L"jdk-21"});
    const std::wstring lib = Sdk(L"javafx-sdk-21.0.2", "21.0.2");
    LauncherSession& session =
        Drop(L"Classes\\Hello.class", HelloUsing({L"javafx/application/Application", L"javafx/scene/control/Label"}));
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"Note: no Java found has JavaFX, which this class uses; Java 21 in \"" + workspace.Resolve(L"jdk-21") +
                            L"\" runs it with the OpenJFX SDK in \"" + lib + L"\".");
    ExpectShows(screen, L"\"" + jdk + L"\" --module-path \"" + lib + L"\" --add-modules javafx.controls,javafx.graphics \"Hello\"");
    ExpectStandInRan({L"--module-path", lib, L"--add-modules", L"javafx.controls,javafx.graphics", L"Hello"});
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(ProgramUses, WhenNothingHasJavaFxTheConsoleSaysSoAndNothingRuns) {
    Install(L"jdk-17", "17.0.9", kPlainModules);
    OnPath({L"jdk-17"});
    LauncherSession& session = Drop(L"Classes\\Hello.class", HelloUsing({L"javafx/stage/Stage"}));
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"This class needs Java 8 or later and uses JavaFX, and no Java found can run it:");
    ExpectShows(screen, L"Java 17 in \"" + workspace.Resolve(L"jdk-17") + L"\": without JavaFX");
    ExpectShows(screen, L"OpenJFX SDK");
    EXPECT_FALSE(workspace.StandInRan()) << "a Java ran";
    ExpectEndsAfterKey(workspace, session, 8);
}

TEST_F(ProgramUses, ASourceBesideItsClassRunsOnAJavaThatDoesNotRefuseIt) {
    Install(L"jdk-11", "11.0.22", kPlainModules);
    const std::wstring jdk17 = Install(L"jdk-17", "17.0.9", kPlainModules);
    OnPath({L"jdk-11", L"jdk-17"});
    workspace.AddFile(workspace.Resolve(L"src\\Hello.class"), HelloUsing({}));
    LauncherSession& session = Drop(L"src\\Hello.java", "public class Hello { public static void main(String[] a) {} }\n");
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"Note: JDK 11 refuses a source file whose class file is beside it; JDK 17 runs it instead.");
    ExpectShows(screen, L"\"" + jdk17 + L"\" \"Hello.java\"");
    ExpectStandInRan({L"Hello.java"});
    ExpectEndsAfterKey(workspace, session);
}

// The machine's real JVM (JDK 17, without JavaFX), installed with its release file.
class ProgramUsesRealJvm : public ProgramUses {
protected:
    void SetUp() override {
        ProgramUses::SetUp();
        java = Install(L"Host JDK", "17", kPlainModules, true);
        OnPath({L"Host JDK"});
        ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"host-jdk-release"), workspace.Resolve(L"Host JDK\\release")));
    }
    std::wstring java;
};

TEST_F(ProgramUsesRealJvm, AJavaFxClassRunsWithTheModulesOfAnSdk) {
    const std::wstring lib = Sdk(L"javafx-sdk-11.0.11", "11.0.11");
    LauncherSession& session = DropFixture(L"uses\\FxBeans.class", L"Fx\\FxBeans.class");
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"\"" + java + L"\" --module-path \"" + lib + L"\" --add-modules javafx.base \"FxBeans\"");
    ExpectShows(screen, L"JavaFX beans at work, from module javafx.base");
    EXPECT_FALSE(screen.Shows(L"ended with exit code")) << Utf8(screen.Text());
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(ProgramUsesRealJvm, JarsBesideAClassThatItUsesGoOnItsClassPathAndNoOthers) {
    for (const wchar_t* jar : {L"shout.jar", L"unrelated.jar"}) {
        ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(std::wstring(L"uses\\") + jar), workspace.Resolve(std::wstring(L"Course\\") + jar)));
    }
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"uses\\greeting.jar"), workspace.Resolve(L"Course\\lib\\greeting.jar")));
    LauncherSession& session = DropFixture(L"uses\\UsesJars.class", L"Course\\UsesJars.class");
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"HELLO FROM THE JAR IN LIB, SHOUTED BY THE JAR BESIDE IT");
    ExpectShows(screen, L"unrelated.jar on the class path: false");
    EXPECT_FALSE(screen.Shows(L"Note")) << Utf8(screen.Text());
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(ProgramUsesRealJvm, AClassWhoseJarIsMissingIsNamedAndJavaSaysTheRest) {
    LauncherSession& session = DropFixture(L"uses\\UsesJars.class", L"Alone\\UsesJars.class");
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"Note: this class uses \"org.example.lib.Greeting and shout.Shout\", found neither in the JDK, nor "
                        L"under \"" + workspace.Resolve(L"Alone") + L"\", nor in the jars there and in its lib and libs folders.");
    ExpectShows(screen, L"NoClassDefFoundError");
    ExpectEndsAfterKey(workspace, session, 0);
}

TEST_F(ProgramUsesRealJvm, ASourceBesideItsOwnClassRuns) {
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"source-class\\SourceHello.class"), workspace.Resolve(L"src\\SourceHello.class")));
    LauncherSession& session = DropFixture(L"SourceHello.java", L"src\\SourceHello.java");
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"\"" + java + L"\" \"SourceHello.java\"");
    ExpectShows(screen, L"Hello from a source file");
    EXPECT_FALSE(screen.Shows(L"class found on application class path")) << Utf8(screen.Text());
    ExpectEndsAfterKey(workspace, session);
}

}  // namespace
}  // namespace classdrop::e2e
