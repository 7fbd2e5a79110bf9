// Faults a real user's Windows shows: a class filed under another name (a browser's second
// download), names java.exe cannot receive in the ANSI code page, a file named like an argument
// file, an ERRORLEVEL variable in the environment, and a folder longer than cmd can enter. Each
// row runs the machine's real JVM through the java.exe bridge where the JVM shows the fault.
//
// Two of the faults cannot be shown under Wine, whose cmd differs from Microsoft's: it runs no
// AutoRun commands (so the console never depends on /D here), and it runs the command after "&&"
// even when "cd /d" failed (so it would run java in the wrong folder where Windows would not).
// The unit tests of the interpreter's command line and of the script's text carry those two.
#include "real_jvm.h"

#include "file_system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace classdrop::e2e {
namespace {

using test_support::ConsoleScreen;

// A second download of Hello lands as "Hello (1).class"; java asked for "Hello (1)" finds nothing,
// asked for Hello it would find an older Hello.class. The dropped file runs, from a private copy.
TEST(FileNamedOtherThanItsClass, ASecondDownloadRunsItself) {
    E2eWorkspace workspace;
    const std::wstring dropped = workspace.Resolve(L"Downloads\\Hello (1).class");
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"classes\\Hello.class"), dropped));

    LauncherSession& session = workspace.StartLauncher(InQuotes(dropped), WithBridgeOnPath());
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"cd /d \"" + workspace.Resolve(L"Downloads") + L"\" && \"" + BridgeFolder() +
        L"\\java.exe\" \"Hello\"");
    ExpectShows(screen, L"Hello from the dropped Hello");
    EXPECT_FALSE(screen.Shows(L"ended with exit code")) << Utf8(screen.Text());
    ExpectEndsAfterKey(workspace, session);
}

TEST(FileNamedOtherThanItsClass, TheNewBuildRunsNotTheOlderOneBesideIt) {
    E2eWorkspace workspace;
    const std::wstring package = workspace.Resolve(L"proj\\out\\com\\example");
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"older\\com\\example\\Greeter.class"), package + L"\\Greeter.class"));
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"classes\\com\\example\\Greeter.class"), package + L"\\Greeter (1).class"));

    LauncherSession& session = workspace.StartLauncher(InQuotes(package + L"\\Greeter (1).class"), WithBridgeOnPath());
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"cd /d \"" + workspace.Resolve(L"proj\\out") + L"\" && \"" + BridgeFolder() +
        L"\\java.exe\" \"com.example.Greeter\"");
    ExpectShows(screen, L"Hello from com.example.Greeter, 0 arguments");
    EXPECT_FALSE(screen.Shows(L"older")) << "the older class ran:\n" << Utf8(screen.Text());
    ExpectEndsAfterKey(workspace, session);
    EXPECT_TRUE(test_support::FileExists(package + L"\\Greeter.class")) << "the older class must stay";
}

// Windows finds "hello.class" for the class Hello, so java gets the declared name. The JVM behind
// the bridge reads a case-sensitive Linux folder and would not find it: the stand-in java shows
// what java is given, and where.
TEST(FileNamedOtherThanItsClass, TheSameNameInAnotherCaseGoesToJavaAsDeclared) {
    E2eWorkspace workspace;
    workspace.AddClassFile(workspace.Resolve(L"Classes\\hello.class"), L"Hello");
    LauncherSession& session = workspace.StartLauncher(InQuotes(workspace.Resolve(L"Classes\\hello.class")));
    ExpectRun(workspace, session, Runs{.Folder = L"Classes", .ClassName = L"Hello"}, workspace.TempFolder());
}

// The default prefix's ANSI code page is 1252, as on a Western-European Windows: java.exe would
// receive "???" for the class's name. It runs from a jar in the launch's private folder whose
// manifest (UTF-8) names it, by the jar's plain ASCII path.
TEST(NamesJavaCannotReceive, AClassNamedOutsideTheCodePageRunsFromAJar) {
    E2eWorkspace workspace;
    const std::wstring beetle = L"\u0416\u0443\u043a";
    const std::wstring dropped = workspace.Resolve(L"Classes\\" + beetle + L".class");
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"classes\\" + beetle + L".class"), dropped));

    LauncherSession& session = workspace.StartLauncher(InQuotes(dropped), WithBridgeOnPath());
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"cd /d \"" + workspace.Resolve(L"Classes") + L"\" && \"" + BridgeFolder() + L"\\java.exe\" -jar \"" +
        workspace.TempFolder() + L"\\" + test_support::RunFileNamePrefix(session.Launcher().Id()));
    ExpectShows(screen, L"\\run.jar\"");
    ExpectShows(screen, beetle + L" ran");
    EXPECT_FALSE(screen.Shows(L"???")) << Utf8(screen.Text());
    EXPECT_FALSE(screen.Shows(L"ended with exit code")) << Utf8(screen.Text());
    ExpectEndsAfterKey(workspace, session);
}

// A source file's short name would end in ".JAV", which java does not run as source: there is
// no name java.exe can be given, and the console says so instead of running anything.
TEST(NamesJavaCannotReceive, ASourceFileNamedOutsideTheCodePageIsExplained) {
    E2eWorkspace workspace;
    const std::wstring name = L"\u0416\u0443\u043a.java";
    workspace.AddFile(workspace.Resolve(L"Sources\\" + name), "class Beetle { public static void main(String[] a) {} }\n");

    LauncherSession& session = workspace.StartLauncher(InQuotes(workspace.Resolve(L"Sources\\" + name)));
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"This file was not run: Java cannot be given the name \"" + name +
        L"\", because Java reads its command line in the system's ANSI code page, which has no place for some of "
        L"its characters.");
    EXPECT_FALSE(workspace.StandInRan()) << "java ran";
    ExpectEndsAfterKey(workspace, session, 9);
}

// java reads "@x.jar" as a file of arguments even right after -jar: here "x.jar" beside it, a text
// file asking for -version. The jar itself runs, named ".\@x.jar".
TEST(NamesJavaCannotReceive, AJarNamedLikeAnArgumentFileRunsItself) {
    E2eWorkspace workspace;
    const std::wstring folder = workspace.Resolve(L"Apps");
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"App.jar"), folder + L"\\@x.jar"));
    workspace.AddFile(folder + L"\\x.jar", "-version\r\n");

    LauncherSession& session = workspace.StartLauncher(InQuotes(folder + L"\\@x.jar"), WithBridgeOnPath());
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"\\java.exe\" -jar \".\\@x.jar\"");
    ExpectShows(screen, L"Hello from the jar's main class");
    EXPECT_FALSE(screen.Shows(L"version \"")) << "java read x.jar as its arguments:\n" << Utf8(screen.Text());
    ExpectEndsAfterKey(workspace, session);
}

// An ERRORLEVEL variable would hide cmd's own exit code: the program's 3 must still show.
TEST(ExitCode, AnErrorLevelVariableDoesNotHideIt) {
    E2eWorkspace workspace;
    const std::wstring dropped = workspace.Resolve(L"Fails\\ExitThree.class");
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"classes\\ExitThree.class"), dropped));
    LaunchOptions options = WithBridgeOnPath();
    options.Environment.insert_or_assign(L"ERRORLEVEL", L"0");

    LauncherSession& session = workspace.StartLauncher(InQuotes(dropped), options);
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"ExitThree is ending with exit code 3");
    ExpectShows(screen, L"The command above ended with exit code 3.");
    ExpectEndsAfterKey(workspace, session);
}

// cmd cannot enter a folder of more than 258 characters; the launcher enters its short form.
TEST(LongFolder, AClassInAFolderOfAbout300CharactersRunsThere) {
    E2eWorkspace workspace;
    std::wstring folder = workspace.Folder();
    for (int part = 0; folder.size() < 300; ++part) {
        folder += L"\\A folder of a project with a long name " + std::to_wstring(part);
    }
    ASSERT_NO_FATAL_FAILURE(CopyTo(JavaFixture(L"classes\\First.class"), folder + L"\\First.class"));

    LauncherSession& session = workspace.StartLauncher(InQuotes(folder + L"\\First.class"), WithBridgeOnPath());
    const ConsoleScreen& screen = PausedConsole(session);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShows(screen, L"First ran");
    // The folder cmd changed to is the short form of the class's own.
    std::wstring text;   // full-width rows end to end: the long line read across its wraps
    for (const std::wstring& row : screen.Rows) {
        text += row;
    }
    const size_t cd = text.find(L"cd /d \"");
    ASSERT_NE(cd, std::wstring::npos) << Utf8(text);
    const size_t start = cd + 7;
    const std::wstring shortFolder = text.substr(start, text.find(L'"', start) - start);
    EXPECT_LE(shortFolder.size(), 258u);
    wchar_t longForm[1024] = {};
    ASSERT_NE(GetLongPathNameW(shortFolder.c_str(), longForm, 1024), 0u) << Utf8(shortFolder);
    EXPECT_TRUE(test_support::SamePath(longForm, folder)) << Utf8(longForm);
    ExpectEndsAfterKey(workspace, session);
}

// A folder of exactly `length` characters under the workspace, in parts of at most 50.
std::wstring FolderOfLength(const E2eWorkspace& workspace, size_t length) {
    std::wstring folder = workspace.Folder();
    while (folder.size() < length) {
        const size_t room = length - folder.size() - 1;
        // No part of a single character after a longer one is needed: the last part takes the rest.
        folder += L'\\' + std::wstring(std::min<size_t>(room, room > 50 && room < 60 ? 30 : 50), L'f');
    }
    return folder;
}

// SetCurrentDirectory, and so cd /d and a new process's folder, take at most MAX_PATH - 2 = 258
// characters. Both edges run: 258 in the folder itself, 259 in its short form (a folder of 259
// entered by its long name once showed nothing at all, and the launcher ended with 0).
struct EdgeRow {
    const char* Name;
    size_t Length;
    bool ByShortForm;
};

void PrintTo(const EdgeRow& row, std::ostream* out) {
    *out << row.Name;
}

class FolderAtTheLimit : public testing::TestWithParam<EdgeRow> {
protected:
    E2eWorkspace workspace;
};

TEST_P(FolderAtTheLimit, RunsTheClassInIt) {
    const EdgeRow& row = GetParam();
    const std::wstring folder = FolderOfLength(workspace, row.Length);
    ASSERT_EQ(folder.size(), row.Length);
    workspace.AddClassFile(folder + L"\\Hello.class");

    LauncherSession& session = workspace.StartLauncher(InQuotes(folder + L"\\Hello.class"));
    ASSERT_NO_FATAL_FAILURE(ExpectPaused(session));
    const auto runs = workspace.StandInRuns();
    ASSERT_EQ(runs.size(), 1u) << "java must run exactly once";
    EXPECT_EQ(runs[0].Arguments, std::vector<std::wstring>{L"Hello"});
    if (row.ByShortForm) {
        EXPECT_LE(runs[0].Folder.size(), 258u) << Utf8(runs[0].Folder);
        wchar_t longForm[1024] = {};
        ASSERT_NE(GetLongPathNameW(runs[0].Folder.c_str(), longForm, 1024), 0u) << Utf8(runs[0].Folder);
        EXPECT_TRUE(test_support::SamePath(longForm, folder)) << Utf8(longForm);
    } else {
        EXPECT_TRUE(test_support::SamePath(runs[0].Folder, folder)) << Utf8(runs[0].Folder);
        ExpectShows(session.LastScreen(), L"cd /d \"" + folder + L"\"");
    }
    ExpectEndsAfterKey(workspace, session);
}

INSTANTIATE_TEST_SUITE_P(Rows, FolderAtTheLimit, testing::Values(
    EdgeRow{"Of258Characters", 258, false},
    EdgeRow{"Of259Characters", 259, true}
), RowName<EdgeRow>);

// Explorer may hand a long path over in its 8.3 form. Read by its long name, the class runs as
// itself (not as a class named "LONGNA~1.CLA"), in its long folder, and the console is titled
// after the long name.
TEST(ShortPath, AClassDroppedByIts83PathRunsAsItself) {
    E2eWorkspace workspace;
    const std::wstring folder = workspace.Resolve(L"A Long Folder Name");
    const std::wstring classFile = folder + L"\\LongNamedHello.class";
    workspace.AddClassFile(classFile);
    wchar_t shortForm[1024] = {};
    ASSERT_NE(GetShortPathNameW(classFile.c_str(), shortForm, 1024), 0u);
    const std::wstring dropped = shortForm;
    ASSERT_NE(dropped.find(L'~'), std::wstring::npos) << "no 8.3 form: " << Utf8(dropped);

    LauncherSession& session = workspace.StartLauncher(InQuotes(dropped));
    ExpectRun(workspace, session, Runs{.Folder = folder, .ClassName = L"LongNamedHello"}, workspace.TempFolder());
    EXPECT_EQ(Utf8(session.TitleAtPause()), "LongNamedHello.class - ClassDrop");
}

}  // namespace
}  // namespace classdrop::e2e
