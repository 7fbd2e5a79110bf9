// Drives the real launcher as a user does: start it on a file the way the shell does, read its
// message box or its console, press the key, and check what a user would see and what is left.
#include "e2e_workspace.h"

#include "file_system.h"
#include "message_box_driver.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace classdrop::e2e {
namespace {

using namespace std::chrono_literals;
using namespace test_support;

// Wine under Xvfb takes seconds to open a console or a box; these only bound a hang.
constexpr auto console_timeout = 60s;
constexpr auto box_timeout = 30s;
constexpr auto exit_timeout = 20s;

std::string utf8(const std::wstring& text)
{
    return utf16_to_utf8(text);
}

// Each table row is a test of its own, named by the row.
template <typename Row>
std::string row_name(const testing::TestParamInfo<Row>& row)
{
    return row.param.name;
}

// ---------------------------------------------------------------------------------------------
// A class runs in its own folder, in a console that waits for a key; nothing is left behind.

struct LaunchRow {
    const char* name;
    std::wstring class_file = {};       // under the workspace folder, or absolute
    std::wstring argument = {};         // as typed in the workspace folder; empty: the class file's quoted path
    std::wstring expected_folder = {};  // under the workspace folder, or absolute
    std::wstring expected_class = {};
    std::wstring temp_suffix = {};      // added to the TEMP value
};

void PrintTo(const LaunchRow& row, std::ostream* out)
{
    *out << row.name;
}

class LaunchTest : public testing::TestWithParam<LaunchRow> {
protected:
    E2eWorkspace workspace;
};

TEST_P(LaunchTest, RunsTheClassInItsFolderAndWaitsForAKey)
{
    const LaunchRow& row = GetParam();
    const std::wstring class_path = workspace.resolve(row.class_file);
    const std::wstring expected_folder = workspace.resolve(row.expected_folder);
    const std::wstring temp = workspace.temp_folder() + row.temp_suffix;
    workspace.add_class_file(class_path);

    LauncherSession& session =
        workspace.start_launcher(row.argument.empty() ? in_quotes(class_path) : row.argument, {.temp = temp});
    ASSERT_TRUE(session.wait_for_pause(console_timeout)) << "no pause prompt in the console";

    const auto runs = workspace.stand_in_runs();
    ASSERT_EQ(runs.size(), 1u) << "java must run exactly once";
    EXPECT_TRUE(same_path(runs[0].folder, expected_folder))
        << "java ran in " << utf8(runs[0].folder) << "\n  expected " << utf8(expected_folder);
    EXPECT_EQ(runs[0].arguments, std::vector<std::wstring>{row.expected_class});
    EXPECT_TRUE(session.last_screen().shows(L"java \"" + row.expected_class + L"\"")) << "no echoed java line";
    EXPECT_TRUE(session.last_screen().shows(L"stand-in java: " + row.expected_class + L" in "))
        << "java's output is not in the console";

    EXPECT_FALSE(session.launcher().has_ended()) << "the launcher must wait while the console waits";
    const std::wstring script = launch_script_path(temp, session.launcher().id());
    EXPECT_TRUE(file_exists(script)) << "no script at " << utf8(script);

    ASSERT_TRUE(session.press_key());
    ASSERT_TRUE(session.launcher().wait_for_exit(exit_timeout)) << "the launcher did not end after the key";
    EXPECT_EQ(session.launcher().exit_code(), 0u);
    EXPECT_TRUE(session.interpreter()->wait_for_exit(exit_timeout)) << "cmd still runs";
    EXPECT_EQ(workspace.temp_entries(), std::vector<std::wstring>{}) << "TEMP must be left empty";
}

INSTANTIATE_TEST_SUITE_P(Rows, LaunchTest,
    testing::Values(
        LaunchRow{.name = "BlanksInFolder",
            .class_file = L"My Classes\\Hello.class",
            .expected_folder = L"My Classes",
            .expected_class = L"Hello"},
        // cmd's own characters (& ^ ( ) !), Latin-1, Cyrillic, and an emoji (a surrogate pair).
        LaunchRow{.name = "ShellCharactersAndNonAsciiInFolder",
            .class_file = L"R&D ^(x)! \u00DCbung \u0416\u0443\u043A \U0001F680\\Hello.class",
            .expected_folder = L"R&D ^(x)! \u00DCbung \u0416\u0443\u043A \U0001F680",
            .expected_class = L"Hello"},
        LaunchRow{.name = "ClassAtDriveRoot",
            .class_file = L"C:\\RootHello.class",
            .expected_folder = L"C:\\",
            .expected_class = L"RootHello"},
        LaunchRow{.name = "RelativePathTypedByHand",
            .class_file = L"sub\\Hello.class",
            .argument = L"sub\\Hello.class",
            .expected_folder = L"sub",
            .expected_class = L"Hello"},
        LaunchRow{.name = "ForwardSlashesTypedByHand",
            .class_file = L"fwd\\Hello.class",
            .argument = L"fwd/Hello.class",
            .expected_folder = L"fwd",
            .expected_class = L"Hello"},
        LaunchRow{.name = "UpperCaseExtension",
            .class_file = L"Upper\\Hello.CLASS",
            .expected_folder = L"Upper",
            .expected_class = L"Hello"},
        LaunchRow{.name = "TempEndingWithBackslash",
            .class_file = L"Trailing\\Hello.class",
            .expected_folder = L"Trailing",
            .expected_class = L"Hello",
            .temp_suffix = L"\\"}),
    row_name<LaunchRow>);

// ---------------------------------------------------------------------------------------------
// Nothing to run: a box says why, OK ends the launcher, nothing ran and nothing was written.

constexpr wchar_t no_file_text[] = L"The following file does not exist:\r";

struct ErrorBoxRow {
    const char* name;
    std::wstring dropped = {};          // under the workspace folder; empty: no argument at all
    bool typed_by_hand = false;         // unquoted, relative to the workspace folder; else the quoted full path
    bool dropped_is_folder = false;
    std::wstring text_before_path = {};
    DWORD exit_code = 0;
};

void PrintTo(const ErrorBoxRow& row, std::ostream* out)
{
    *out << row.name;
}

class ErrorBoxTest : public testing::TestWithParam<ErrorBoxRow> {
protected:
    E2eWorkspace workspace;
};

TEST_P(ErrorBoxTest, ExplainsAndEndsWithoutRunningAnything)
{
    const ErrorBoxRow& row = GetParam();
    std::wstring argument;
    std::wstring path_shown;   // the path as given, quotes removed
    if (!row.dropped.empty()) {
        path_shown = row.typed_by_hand ? row.dropped : workspace.resolve(row.dropped);
        argument = row.typed_by_hand ? row.dropped : in_quotes(path_shown);
    }
    if (row.dropped_is_folder) {
        make_folder_tree(workspace.resolve(row.dropped));
    }

    LauncherSession& session = workspace.start_launcher(argument);
    const auto box = wait_for_message_box(session.launcher().id(), box_timeout);
    ASSERT_TRUE(box) << "no message box";
    EXPECT_EQ(box->title, L"Error");
    EXPECT_EQ(box->text, row.text_before_path + path_shown);

    ASSERT_TRUE(dismiss_message_box(box->window));
    ASSERT_TRUE(session.launcher().wait_for_exit(exit_timeout)) << "the launcher did not end after OK";
    EXPECT_EQ(session.launcher().exit_code(), row.exit_code);
    EXPECT_EQ(workspace.temp_entries(), std::vector<std::wstring>{}) << "nothing may be written to TEMP";
    EXPECT_FALSE(workspace.stand_in_ran());
}

INSTANTIATE_TEST_SUITE_P(Rows, ErrorBoxTest,
    testing::Values(
        ErrorBoxRow{.name = "NoArgument",
            .text_before_path = L"Drop a .class file with a main(String[]) method to this icon.",
            .exit_code = 1},
        ErrorBoxRow{.name = "MissingFile",
            .dropped = L"Missing.class",
            .text_before_path = no_file_text,
            .exit_code = 2},
        ErrorBoxRow{.name = "MissingFileTypedByHand",
            .dropped = L"Missing.class",
            .typed_by_hand = true,
            .text_before_path = no_file_text,
            .exit_code = 2},
        ErrorBoxRow{.name = "FolderDropped",
            .dropped = L"Dropped",
            .dropped_is_folder = true,
            .text_before_path = no_file_text,
            .exit_code = 2},
        ErrorBoxRow{.name = "MissingPathWithBlanks",
            .dropped = L"No Such Folder\\Hello World.class",
            .text_before_path = no_file_text,
            .exit_code = 2}),
    row_name<ErrorBoxRow>);

// ---------------------------------------------------------------------------------------------
// The script cannot be written: a box names it, and java never runs.

TEST(ScriptFailureTest, TempFolderThatDoesNotExistStopsBeforeJavaRuns)
{
    E2eWorkspace workspace;
    const std::wstring class_path = workspace.resolve(L"Classes\\Hello.class");
    const std::wstring missing_temp = workspace.resolve(L"no such temp");
    workspace.add_class_file(class_path);

    LauncherSession& session = workspace.start_launcher(in_quotes(class_path), {.temp = missing_temp});
    const auto box = wait_for_message_box(session.launcher().id(), box_timeout);
    ASSERT_TRUE(box) << "no message box";
    EXPECT_EQ(box->title, L"Error");
    const std::wstring script = launch_script_path(missing_temp, session.launcher().id());
    EXPECT_TRUE(box->text.starts_with(L"The launch script could not be written:\r" + script + L"\r(error "))
        << "box text: " << utf8(box->text);

    ASSERT_TRUE(dismiss_message_box(box->window));
    ASSERT_TRUE(session.launcher().wait_for_exit(exit_timeout)) << "the launcher did not end after OK";
    EXPECT_EQ(session.launcher().exit_code(), 3u);
    EXPECT_FALSE(workspace.stand_in_ran());
    EXPECT_FALSE(folder_exists(missing_temp)) << "the launcher must not make TEMP";
}

// ---------------------------------------------------------------------------------------------
// Two drops at once: each console runs its own class, and each launcher waits for its own key.

TEST(TwoLaunchersTest, EachRunsItsOwnClassAndWaitsForItsOwnKey)
{
    E2eWorkspace workspace;
    struct Drop {
        std::wstring folder;
        std::wstring class_name;
        LauncherSession* session;
    };
    Drop drops[] = {{workspace.resolve(L"First"), L"Alpha", nullptr},
        {workspace.resolve(L"Second Folder"), L"Beta", nullptr}};
    for (auto& drop : drops) {
        const std::wstring class_path = drop.folder + L"\\" + drop.class_name + L".class";
        workspace.add_class_file(class_path);
        drop.session = &workspace.start_launcher(in_quotes(class_path));
    }
    for (const auto& drop : drops) {
        SCOPED_TRACE(utf8(drop.class_name));
        ASSERT_TRUE(drop.session->wait_for_pause(console_timeout)) << "no pause prompt in the console";
    }

    const auto runs = workspace.stand_in_runs();
    ASSERT_EQ(runs.size(), 2u) << "java must run once per launcher";
    for (const auto& drop : drops) {
        SCOPED_TRACE(utf8(drop.class_name));
        const Drop& other = &drop == &drops[0] ? drops[1] : drops[0];
        const auto run = std::find_if(runs.begin(), runs.end(),
            [&](const StandInRun& r) { return r.arguments == std::vector<std::wstring>{drop.class_name}; });
        ASSERT_NE(run, runs.end()) << "java never ran this class";
        EXPECT_TRUE(same_path(run->folder, drop.folder)) << "java ran in " << utf8(run->folder);
        EXPECT_TRUE(drop.session->last_screen().shows(L"stand-in java: " + drop.class_name + L" in "));
        EXPECT_FALSE(drop.session->last_screen().shows(L"stand-in java: " + other.class_name + L" in "))
            << "the other launch's output is in this console";
        EXPECT_FALSE(drop.session->launcher().has_ended()) << "the launcher must wait while its console waits";
        EXPECT_TRUE(file_exists(launch_script_path(workspace.temp_folder(), drop.session->launcher().id())));
    }

    // Keys in the reverse order of starting: the first launcher must keep waiting for its own.
    LauncherSession& first = *drops[0].session;
    LauncherSession& second = *drops[1].session;
    ASSERT_TRUE(second.press_key());
    ASSERT_TRUE(second.launcher().wait_for_exit(exit_timeout)) << "the second launcher did not end on its key";
    EXPECT_EQ(second.launcher().exit_code(), 0u);
    EXPECT_FALSE(first.launcher().has_ended()) << "the first launcher ended on the other console's key";
    EXPECT_TRUE(file_exists(launch_script_path(workspace.temp_folder(), first.launcher().id())));

    ASSERT_TRUE(first.press_key());
    ASSERT_TRUE(first.launcher().wait_for_exit(exit_timeout)) << "the first launcher did not end on its key";
    EXPECT_EQ(first.launcher().exit_code(), 0u);
    EXPECT_EQ(workspace.temp_entries(), std::vector<std::wstring>{}) << "both scripts must be gone";
}

} // namespace
} // namespace classdrop::e2e
