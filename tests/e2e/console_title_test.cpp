// The console a dropped file runs in is titled after that file: with several files in one drop a
// user tells the consoles apart by their titles (in the taskbar, on the window's caption).
//
// What this shows: the launcher gives each console its own title as it opens it, and at the pause,
// the state the user is left with, the console and its window's caption show that title, for any
// characters in the name (without the launcher's title, Wine shows "C:\windows\system32\cmd.exe").
// What it cannot show: Microsoft's cmd may add the command it runs to the title while java runs,
// and the title read here under Wine is Wine's cmd's doing at the pause, not Microsoft's. That the
// title never passes through cmd (no `title` command) is the unit tests' part: the script's bytes
// are checked whole there.
#include "launch_checks.h"

#include "child_process.h"
#include "polling.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace classdrop::e2e {
namespace {

using test_support::ConsoleAttachment;
using test_support::ConsoleScreen;

struct TitleRow {
    const char* Name;
    std::wstring Folder;      // under the workspace folder
    std::wstring ClassName;   // the file is <ClassName>.class
};

void PrintTo(const TitleRow& row, std::ostream* out) {
    *out << row.Name;
}

std::wstring TitleFor(const std::wstring& fileName) {
    return fileName + L" - ClassDrop";
}

class ConsoleTitle : public testing::TestWithParam<TitleRow> {
protected:
    E2eWorkspace workspace;
};

TEST_P(ConsoleTitle, NamesTheDroppedFileAtThePause) {
    const TitleRow& row = GetParam();
    const std::wstring classFile = workspace.Resolve(row.Folder) + L'\\' + row.ClassName + L".class";
    workspace.AddClassFile(classFile);
    LauncherSession& session = workspace.StartLauncher(InQuotes(classFile));

    ASSERT_NO_FATAL_FAILURE(ExpectPaused(session));
    EXPECT_EQ(Utf8(session.TitleAtPause()), Utf8(TitleFor(row.ClassName + L".class")));
    EXPECT_EQ(Utf8(session.CaptionAtPause()), Utf8(TitleFor(row.ClassName + L".class")));
    ExpectRun(workspace, session, Runs{row.Folder, row.ClassName}, workspace.TempFolder());
}

INSTANTIATE_TEST_SUITE_P(Rows, ConsoleTitle, testing::Values(
    TitleRow{"PlainName", L"My Classes", L"Hello"},
    // What cmd would interpret, and letters outside the ANSI and OEM code pages and the BMP.
    TitleRow{"ShellCharactersAndNonAscii", L"R&D (x)", L"\u0416\u0443\u043a & ^ !x! \u65e5\u672c \U0001F680"}
), RowName<TitleRow>);

// Two files in one drop: two consoles at once, each titled after the file it runs.
TEST(ConsoleTitles, EachConsoleOfOneDropNamesItsOwnFile) {
    E2eWorkspace workspace;
    const std::wstring first = workspace.Resolve(L"Two Drops\\First.class");
    const std::wstring second = workspace.Resolve(L"Two Drops\\Second.class");
    workspace.AddClassFile(first);
    workspace.AddClassFile(second);

    LauncherSession& session = workspace.StartLauncher(InQuotes(first) + L" " + InQuotes(second));
    const DWORD launcher = session.Launcher().Id();
    std::vector<DWORD> consoles;
    ASSERT_TRUE(test_support::WaitUntil([&] {
        consoles = test_support::ChildProcessIds(launcher, L"cmd.exe");
        return consoles.size() == 2 || session.Launcher().HasEnded();
    }, kConsoleTimeout)) << "the launcher did not start two interpreters";
    ASSERT_EQ(consoles.size(), 2u);

    std::vector<std::wstring> shownClasses;
    for (const DWORD console : consoles) {
        const auto attached = ConsoleAttachment::Attach(console, kConsoleTimeout);
        ASSERT_TRUE(attached) << "cannot attach to the console of cmd " << console;
        ConsoleScreen screen;
        ASSERT_TRUE(attached->WaitForText(test_support::kPausePrompt, kConsoleTimeout, screen))
            << "no pause in a console:\n" << Utf8(screen.Text());
        // The stand-in java prints the class it was given: the title must name that class's file.
        const std::wstring ran = screen.Shows(L"stand-in java: First in ") ? L"First" : L"Second";
        SCOPED_TRACE(Utf8(L"the console that ran " + ran));
        EXPECT_TRUE(screen.Shows(L"stand-in java: " + ran + L" in ")) << Utf8(screen.Text());
        EXPECT_EQ(Utf8(attached->Title()), Utf8(TitleFor(ran + L".class")));
        EXPECT_EQ(Utf8(attached->WindowCaption()), Utf8(TitleFor(ran + L".class")));
        shownClasses.push_back(ran);
        ASSERT_TRUE(attached->PressKey());
    }
    EXPECT_NE(shownClasses[0], shownClasses[1]) << "both consoles ran the same file";
    ASSERT_TRUE(session.Launcher().WaitForExit(kExitTimeout)) << "the launcher did not end after both keys";
    EXPECT_EQ(session.Launcher().ExitCode(), 0u);
    EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{}) << "a script is left in TEMP";
}

}  // namespace
}  // namespace classdrop::e2e
