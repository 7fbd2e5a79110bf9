// Launching with the machine's real JVM, through the java.exe bridge: classes in packages, jars,
// source files, a package that does not match its folders, java's exit code, how java.exe is
// found (PATH, JAVA_HOME, the registry, not at all, never beside the class) and several files
// dropped at once. Each test checks what the user sees in the console, then presses the key.
#include "real_jvm.h"
#include "registry_key_for_test.h"

#include "console_driver.h"
#include "file_system.h"
#include "polling.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace classdrop::e2e {
namespace {

using test_support::ConsoleAttachment;
using test_support::ConsoleScreen;
using test_support::FileExists;

struct JavaRow {
    const char* Name;
    std::wstring Fixture;      // copied to Dropped
    std::wstring Dropped;      // under the workspace folder
    std::wstring Folder;       // where java runs, under the workspace folder
    std::wstring JavaArguments;  // as the console echoes them
    std::vector<std::wstring> Shows;  // what else the console must show
    bool ShowsExitCode = false;  // "ended with exit code" is in Shows; otherwise it must not appear
};

void PrintTo(const JavaRow& row, std::ostream* out) {
    *out << row.Name;
}

class RealJvm : public testing::TestWithParam<JavaRow> {};

TEST_P(RealJvm, RunsTheDroppedFile) {
    const JavaRow& row = GetParam();
    E2eWorkspace workspace;
    const std::wstring dropped = workspace.Resolve(row.Dropped);
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(row.Fixture), dropped));

    LauncherSession& session = workspace.StartLauncher(InQuotes(dropped), WithBridgeOnPath());
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"cd /d \"" + workspace.Resolve(row.Folder) + L"\" && \"" + BridgeFolder() +
        L"\\java.exe\" " + row.JavaArguments);
    for (const std::wstring& words : row.Shows) {
        ExpectShows(screen, words);
    }
    if (!row.ShowsExitCode) {
        EXPECT_FALSE(screen.Shows(L"ended with exit code")) << Utf8(screen.Text());
    }
    ExpectEndsAfterKey(workspace, session);
}

INSTANTIATE_TEST_SUITE_P(Files, RealJvm, testing::Values(
    JavaRow{.Name = "ClassInAPackageFromItsRoot", .Fixture = L"classes\\com\\example\\Greeter.class",
        .Dropped = L"proj\\out\\com\\example\\Greeter.class", .Folder = L"proj\\out",
        .JavaArguments = L"\"com.example.Greeter\"", .Shows = {L"Hello from com.example.Greeter, 0 arguments"}},
    JavaRow{.Name = "JarWithAManifest", .Fixture = L"App.jar", .Dropped = L"Apps & Tools\\App.jar",
        .Folder = L"Apps & Tools", .JavaArguments = L"-jar \"App.jar\"", .Shows = {L"Hello from the jar's main class"}},
    JavaRow{.Name = "SourceFile", .Fixture = L"SourceHello.java", .Dropped = L"src\\SourceHello.java",
        .Folder = L"src", .JavaArguments = L"\"SourceHello.java\"", .Shows = {L"Hello from a source file"}},
    // The note comes first; then java says the class has another name, and its exit code shows.
    JavaRow{.Name = "PackageThatDoesNotMatchItsFolders", .Fixture = L"classes\\com\\example\\Greeter.class",
        .Dropped = L"Downloads\\Greeter.class", .Folder = L"Downloads", .JavaArguments = L"\"Greeter\"",
        .Shows = {L"Note: this class calls itself \"com.example.Greeter\", but the folders above it do not match "
                  L"that package; running it from its own folder.",
            L"Could not find or load main class Greeter", L"The command above ended with exit code 1."},
        .ShowsExitCode = true},
    JavaRow{.Name = "NonZeroExitCode", .Fixture = L"classes\\ExitThree.class", .Dropped = L"Fails\\ExitThree.class",
        .Folder = L"Fails", .JavaArguments = L"\"ExitThree\"",
        .Shows = {L"ExitThree is ending with exit code 3", L"The command above ended with exit code 3."},
        .ShowsExitCode = true}),
    RowName<JavaRow>);

// First.class dropped from a folder of its own, with no java.exe on PATH; each test says where
// Java is instead.
class FindingJava : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"classes\\First.class"), dropped));
        options.Environment.insert_or_assign(L"PATH", kPathWithoutJava);
    }

    // A JDK-like folder under the workspace whose bin\java.exe is the bridge.
    std::wstring InstallJdk(const std::wstring& name) {
        const std::wstring home = workspace.Resolve(name);
        CopyTo(BridgeFolder() + L"\\java.exe", home + L"\\bin\\java.exe");
        return home;
    }

    // Drops the class; the console at the pause (kept in `screen`) must show that `java` ran it.
    void ExpectRunsWith(const std::wstring& java) {
        LauncherSession& session = workspace.StartLauncher(InQuotes(dropped), options);
        screen = PausedConsole(session);
        ASSERT_FALSE(HasFatalFailure());
        ExpectShows(screen, L"\"" + java + L"\" \"First\"");
        ExpectShows(screen, L"First ran");
        ExpectEndsAfterKey(workspace, session);
    }

    E2eWorkspace workspace;
    const std::wstring dropped = workspace.Resolve(L"Classes\\First.class");
    LaunchOptions options = WithBridgeOnPath();
    ConsoleScreen screen;
};

// With no java.exe on PATH, the launcher takes the one of JAVA_HOME, else of a JDK the registry
// names: here each is the bridge, in a JDK-like folder with a blank in its name.
TEST_F(FindingJava, UsesJavaHomeWhenPathHasNone) {
    const std::wstring home = InstallJdk(L"My JDK");
    options.Environment.insert_or_assign(L"JAVA_HOME", home);
    ExpectRunsWith(home + L"\\bin\\java.exe");
}

TEST_F(FindingJava, UsesTheJdkTheRegistryNamesWhenPathAndJavaHomeHaveNone) {
    const std::wstring home = InstallJdk(L"Registered JDK");
    // As a JDK installer writes it: the current version's key names the installation folder; an
    // older version's folder no longer holds a java.exe.
    const RegistryKeyForTest javaSoft(HKEY_CURRENT_USER, L"SOFTWARE\\JavaSoft\\JDK");
    ASSERT_NO_FATAL_FAILURE(javaSoft.SetString(L"", L"CurrentVersion", L"17"));
    ASSERT_NO_FATAL_FAILURE(javaSoft.SetString(L"17", L"JavaHome", home));
    ASSERT_NO_FATAL_FAILURE(javaSoft.SetString(L"11", L"JavaHome", workspace.Resolve(L"Removed JDK")));
    ExpectRunsWith(home + L"\\bin\\java.exe");
}

TEST_F(FindingJava, NoJavaAtAllIsExplainedInTheConsole) {
    LauncherSession& session = workspace.StartLauncher(InQuotes(dropped), options);
    screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"Java was not found: there is no java.exe in the folders of PATH, in JAVA_HOME\\bin, or "
                        L"where the registry says a JDK or JRE is installed.");
    ExpectShows(screen, L"To run this file, install a JDK, a free one from adoptium.net for example, and drop the "
                        L"file again: ClassDrop finds it by itself, with no PATH setting and no restart.");
    ExpectShows(screen, L"For a JDK unzipped into a folder of your own, set JAVA_HOME to that folder.");
    ExpectEndsAfterKey(workspace, session, 7);
}

// A downloaded class may come with a java.bat, java.cmd or java.exe beside it, and the launcher
// may be started in that folder with "." on PATH: none of them runs, the Java on PATH does.
TEST_F(FindingJava, NeverRunsAJavaBesideTheClass) {
    const std::wstring folder = workspace.Resolve(L"Classes");
    const std::wstring marker = workspace.Resolve(L"decoy-ran.txt");
    const std::string decoy = "@echo decoy ran> \"" + Utf8(marker) + "\"\r\n@echo decoy ran\r\n";
    workspace.AddFile(folder + L"\\java.bat", decoy);
    workspace.AddFile(folder + L"\\java.cmd", decoy);
    ASSERT_NO_FATAL_FAILURE(CopyTo(workspace.StandInJava(), folder + L"\\java.exe"));  // logs if it runs
    options.Environment.insert_or_assign(L"PATH", L".;" + BridgeFolder() + L";" + kPathWithoutJava);
    options.CurrentFolder = folder;

    ExpectRunsWith(BridgeFolder() + L"\\java.exe");
    EXPECT_FALSE(screen.Shows(L"decoy ran"));
    EXPECT_FALSE(FileExists(marker)) << "java.bat or java.cmd ran";
    EXPECT_FALSE(workspace.StandInRan()) << "the java.exe beside the class ran";
}

// The bridge installed as a JDK with the host JDK's own release file, first on PATH: the launcher
// knows the real JVM's release and judges each class by it.
class RealJvmRelease : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CopyTo(BridgeFolder() + L"\\java.exe", java));
        ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"host-jdk-release"), home + L"\\release"));
        options.Environment.insert_or_assign(L"PATH", home + L"\\bin;" + kPathWithoutJava);
    }

    E2eWorkspace workspace;
    const std::wstring home = workspace.Resolve(L"Host JDK");
    const std::wstring java = home + L"\\bin\\java.exe";
    LaunchOptions options = WithBridgeOnPath();
};

TEST_F(RealJvmRelease, RunsAClassCompiledForAnOlderRelease) {
    const std::wstring dropped = workspace.Resolve(L"Old\\OldRelease.class");
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"classes8\\OldRelease.class"), dropped));
    LauncherSession& session = workspace.StartLauncher(InQuotes(dropped), options);
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"\"" + java + L"\" \"OldRelease\"");
    ExpectShows(screen, L"OldRelease ran on Java 17");
    EXPECT_FALSE(screen.Shows(L"Note")) << Utf8(screen.Text());
    ExpectEndsAfterKey(workspace, session);
}

TEST_F(RealJvmRelease, ExplainsAClassThatNeedsANewerReleaseInsteadOfFailingInJava) {
    // First.class as a Java 25 compiler would mark it: major version 69.
    const std::wstring dropped = workspace.Resolve(L"New\\First.class");
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"classes\\First.class"), dropped));
    std::string bytes = test_support::ReadFileBytes(dropped);
    ASSERT_GT(bytes.size(), 8u);
    bytes[6] = 0;
    bytes[7] = 69;
    test_support::WriteFileBytes(dropped, bytes);

    LauncherSession& session = workspace.StartLauncher(InQuotes(dropped), options);
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"This class needs Java 25 or later, and no Java found can run it:");
    ExpectShows(screen, L"Java 17 in \"" + home + L"\"");
    EXPECT_FALSE(screen.Shows(L"First ran")) << Utf8(screen.Text());
    EXPECT_FALSE(screen.Shows(L"UnsupportedClassVersionError")) << Utf8(screen.Text());
    ExpectEndsAfterKey(workspace, session, 8);
}

// The shell hands several dropped files over in one command line: each runs in a console of its
// own, at the same time, and the launcher ends when both consoles have.
TEST(SeveralFiles, TwoFilesDroppedAtOnceOpenTwoConsoles) {
    E2eWorkspace workspace;
    const std::wstring first = workspace.Resolve(L"Two Drops\\First.class");
    const std::wstring second = workspace.Resolve(L"Two Drops\\Second.class");
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"classes\\First.class"), first));
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"classes\\Second.class"), second));

    LauncherSession& session = workspace.StartLauncher(InQuotes(first) + L" " + InQuotes(second), WithBridgeOnPath());
    const DWORD launcher = session.Launcher().Id();
    std::vector<DWORD> consoles;
    ASSERT_TRUE(test_support::WaitUntil([&] {
        consoles = test_support::ChildProcessIds(launcher, L"cmd.exe");
        return consoles.size() == 2 || session.Launcher().HasEnded();
    }, kConsoleTimeout)) << "the launcher did not start two interpreters";
    ASSERT_EQ(consoles.size(), 2u);

    std::vector<std::wstring> shown;
    std::vector<std::wstring> titles;     // as each console holds it, and on its window
    for (const DWORD console : consoles) {
        const auto attached = ConsoleAttachment::Attach(console, kConsoleTimeout);
        ASSERT_TRUE(attached) << "cannot attach to the console of cmd " << console;
        ConsoleScreen screen;
        ASSERT_TRUE(attached->WaitForText(test_support::kPausePrompt, kConsoleTimeout, screen))
            << "no pause in a console:\n" << Utf8(screen.Text());
        shown.push_back(screen.Text());
        titles.push_back(attached->Title() + L" | " + attached->WindowCaption());
    }
    // One console ran First, the other Second, each in the files' folder.
    const auto showsRan = [](const std::wstring& text, const wchar_t* name) {
        return text.find(std::wstring(name) + L" ran") != std::wstring::npos;
    };
    EXPECT_NE(showsRan(shown[0], L"First"), showsRan(shown[1], L"First"));
    EXPECT_NE(showsRan(shown[0], L"Second"), showsRan(shown[1], L"Second"));
    EXPECT_NE(showsRan(shown[0], L"First"), showsRan(shown[0], L"Second"));
    // Each console is titled after the file it runs, so that a user can tell them apart.
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::wstring title = showsRan(shown[i], L"First") ? L"First.class - ClassDrop" : L"Second.class - ClassDrop";
        EXPECT_EQ(Utf8(titles[i]), Utf8(title + L" | " + title));
    }
    EXPECT_EQ(workspace.TempEntries().size(), 2u) << "each console has its script while it waits";

    // The launcher waits until both consoles have ended.
    {
        const auto attached = ConsoleAttachment::Attach(consoles[0], kConsoleTimeout);
        ASSERT_TRUE(attached && attached->PressKey());
    }
    EXPECT_FALSE(session.Launcher().WaitForExit(std::chrono::seconds(3))) << "the launcher ended with a console open";
    {
        const auto attached = ConsoleAttachment::Attach(consoles[1], kConsoleTimeout);
        ASSERT_TRUE(attached && attached->PressKey());
    }
    ASSERT_TRUE(session.Launcher().WaitForExit(kExitTimeout)) << "the launcher did not end after both keys";
    EXPECT_EQ(session.Launcher().ExitCode(), 0u);
    EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{}) << "a script is left in TEMP";
}

}  // namespace
}  // namespace classdrop::e2e
