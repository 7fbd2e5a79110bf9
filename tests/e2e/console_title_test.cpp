// The console a dropped file runs in is titled after that file: with several files in one drop a
// user tells the consoles apart by their titles (in the taskbar, on the window's caption). Two
// files in one drop, each console titled after its own, are the SeveralFiles test's part.
//
// What this shows: the launcher gives each console its own title as it opens it, and at the pause,
// the state the user is left with, the console and its window's caption show that title, for any
// characters in the name (without the launcher's title, Wine shows "C:\windows\system32\cmd.exe").
// What it cannot show: Microsoft's cmd may add the command it runs to the title while java runs,
// and the title read here under Wine is Wine's cmd's doing at the pause, not Microsoft's. That the
// title never passes through cmd (no `title` command) is the unit tests' part: the script's bytes
// are checked whole there.
#include "launch_checks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace classdrop::e2e {
namespace {

struct TitleRow {
    const char* Name;
    std::wstring Folder;      // under the workspace folder
    std::wstring ClassName;   // the file is <ClassName>.class, declaring that class
};

void PrintTo(const TitleRow& row, std::ostream* out) {
    *out << row.Name;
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
    const std::wstring title = row.ClassName + L".class - ClassDrop";
    EXPECT_EQ(Utf8(session.TitleAtPause()), Utf8(title));
    EXPECT_EQ(Utf8(session.CaptionAtPause()), Utf8(title));
    // What runs for such a name is the other tables' part; here the console ends as usual.
    ASSERT_TRUE(session.PressKey());
    ASSERT_TRUE(session.Launcher().WaitForExit(kExitTimeout)) << "the launcher did not end after the key";
    EXPECT_EQ(session.Launcher().ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, ConsoleTitle, testing::Values(
    TitleRow{"PlainName", L"My Classes", L"Hello"},
    // What cmd would interpret, and letters outside the ANSI and OEM code pages and the BMP.
    TitleRow{"ShellCharactersAndNonAscii", L"R&D (x)", L"\u0416\u0443\u043a & ^ !x! \u65e5\u672c \U0001F680"}
), RowName<TitleRow>);

}  // namespace
}  // namespace classdrop::e2e
