// Every way the installed ClassDrop is started from the shell: a file dropped on the desktop
// shortcut, sent to the SendTo entry, opened with the "Run with ClassDrop" verb, or double-clicked.
// Each command is taken from what the install left (the shortcut's target, the verb's command in
// the registry, the extension's default program) and started the way the shell starts it; the
// file must run in a console titled after it that waits for a key.
#include "installer_fixture.h"

#include "environment_block.h"
#include "file_system.h"
#include "launcher_session.h"
#include "message_box_driver.h"
#include "minimal_class_file.h"
#include "shell_association.h"
#include "shell_places.h"
#include "text_encoding.h"

#include <functional>
#include <ostream>

namespace classdrop::installer_tests {
namespace {

using namespace std::chrono_literals;
using test_support::LauncherSession;
using test_support::ProcessStart;
using test_support::Utf16ToUtf8;

// Wine under Xvfb takes seconds to open a console; these only bound a hang.
constexpr auto kConsoleTimeout = 120s;
constexpr auto kExitTimeout = 30s;

// The command line the shell builds for `file`, from what the install left.
using ShellCommand = std::function<std::wstring(const std::wstring& file)>;

// A drop on a shortcut (or Send To, which is a drop on the SendTo folder's shortcut): the
// shortcut's target in quotes, then the file's path in quotes.
ShellCommand DropOn(std::wstring (*shortcutFolder)()) {
    return [shortcutFolder](const std::wstring& file) {
        const ShortcutTarget target = ReadShortcut(shortcutFolder() + L"\\ClassDrop.lnk");
        return test_support::ShellCommandLine(target.Path, file);
    };
}

// A verb: its command from the registry, with "%1" replaced by the file's path.
ShellCommand Verb(std::wstring_view extension) {
    return [extension](const std::wstring& file) {
        return CommandForFile(ReadRegistryText(VerbKey(extension) + L"\\command", L""), file);
    };
}

// A double click: the command of the extension's default program, found as the shell finds it.
ShellCommand DoubleClick(std::wstring_view extension) {
    return [extension](const std::wstring& file) { return CommandForFile(DoubleClickCommand(extension), file); };
}

struct ShellStartRow {
    std::string Name;
    ShellCommand Command;
    std::wstring FileName;                     // created in a folder with a blank in its name
    std::vector<std::wstring> JavaArguments;   // what java must be given, in that folder
};

// A failing row is named by its name, not dumped as bytes.
void PrintTo(const ShellStartRow& row, std::ostream* out) {
    *out << row.Name;
}

class ShellStartTest : public InstallerTest, public testing::WithParamInterface<ShellStartRow> {};

std::vector<ShellStartRow> Rows() {
    return {
        {"DropOnTheDesktopShortcut", DropOn(&DesktopFolder), L"Hello.class", {L"Hello"}},
        {"SendTo", DropOn(&SendToFolder), L"Hello.class", {L"Hello"}},
        {"RunWithClassDropOnAClass", Verb(L".class"), L"Hello.class", {L"Hello"}},
        {"RunWithClassDropOnAJar", Verb(L".jar"), L"App.jar", {L"-jar", L"App.jar"}},
        {"RunWithClassDropOnASource", Verb(L".java"), L"Hello.java", {L"Hello.java"}},
        {"DoubleClickOnAClass", DoubleClick(L".class"), L"Hello.class", {L"Hello"}},
        // Where nothing opens jars (a Java installed from a zip), the double click is ClassDrop's too.
        {"DoubleClickOnAJar", DoubleClick(L".jar"), L"App.jar", {L"-jar", L"App.jar"}},
    };
}

std::string FileContent(const std::wstring& fileName) {
    if (!fileName.ends_with(L".class")) {
        return "not read by the launcher\r\n";
    }
    const auto bytes = fixtures::MinimalClassFile(fileName.substr(0, fileName.size() - 6));
    return std::string(bytes.begin(), bytes.end());
}

TEST_P(ShellStartTest, RunsTheFileInAConsoleThatWaitsForAKey) {
    const ShellStartRow& row = GetParam();
    InstallSilently();

    const std::wstring build = test_support::RunningExeFolder();
    const std::wstring work = build + L"\\installer-work\\" + test_support::Utf8ToUtf16(row.Name);
    const std::wstring folder = work + L"\\My Classes";
    const std::wstring file = folder + L"\\" + row.FileName;
    const std::wstring log = work + L"\\stand-in.log";
    test_support::RemoveFolderTree(work);
    test_support::MakeFolderTree(work + L"\\temp");
    test_support::MakeFolderTree(folder);
    test_support::WriteFileBytes(file, FileContent(row.FileName));

    const std::wstring command = row.Command(file);
    SCOPED_TRACE(Utf16ToUtf8(command));
    ProcessStart start;
    start.Program = ParseCommand(command).Program;
    start.CommandLine = command;
    start.Environment = {
        {L"PATH", build + L"\\stand-in-java;" + test_support::EnvironmentVariable(L"PATH")},
        {L"CLASSDROP_STAND_IN_LOG", log},
        {L"TEMP", work + L"\\temp"},
    };
    LauncherSession session(start);
    if (!session.WaitForPause(kConsoleTimeout)) {
        const auto box = test_support::WaitForMessageBox(session.Launcher().Id(), 0ms);
        FAIL() << "no pause in a console; it showed:\n" << Utf16ToUtf8(session.LastScreen().Text())
               << (box ? "\nthe launcher shows a box: " + Utf16ToUtf8(box->Text) : std::string());
    }

    // The stand-in java records its folder and arguments, one tab-separated line per run.
    std::wstring record = folder;
    std::wstring shown;
    for (const auto& argument : row.JavaArguments) {
        record += L"\t" + argument;
        shown += (shown.empty() ? L"" : L" ") + argument;
    }
    EXPECT_EQ(test_support::ReadUtf8File(log).value_or(L"(java never ran)"), record + L"\n");
    EXPECT_TRUE(session.LastScreen().Shows(L"stand-in java: " + shown))
        << "the console shows:\n" << Utf16ToUtf8(session.LastScreen().Text());
    EXPECT_FALSE(session.Launcher().HasEnded()) << "the launcher did not wait for its console";
    EXPECT_EQ(Utf16ToUtf8(session.TitleAtPause()), Utf16ToUtf8(row.FileName + L" - ClassDrop"));

    ASSERT_TRUE(session.PressKey());
    ASSERT_TRUE(session.Launcher().WaitForExit(kExitTimeout)) << "the launcher did not end after the key";
    EXPECT_EQ(session.Launcher().ExitCode(), 0u);
    if (!HasFailure()) {
        test_support::RemoveFolderTree(work);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ShellStartTest, testing::ValuesIn(Rows()),
    [](const testing::TestParamInfo<ShellStartRow>& row) { return row.param.Name; });

}  // namespace
}  // namespace classdrop::installer_tests
