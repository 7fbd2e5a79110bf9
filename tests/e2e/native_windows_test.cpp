// What the shipped 32-bit launcher meets on 64-bit Windows: WOW64 shows a 32-bit process its own
// System32 (really SysWOW64) and its own registry view, while the console's cmd is the native
// 64-bit one. Each row holds for the x86_64 build as well, where there is one System32 and one
// view; only a 32-bit launcher (CLASSDROP_E2E_LAUNCHERS naming the product's folder) can fail them.
#include "launch_checks.h"
#include "registry_key_for_test.h"

#include "console_driver.h"
#include "file_system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace classdrop::e2e {
namespace {

using test_support::SamePath;

// The native System32: the tests are 64-bit programs, so theirs is the real one.
std::wstring NativeSystemFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder, length);
}

std::wstring WindowsFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    return std::wstring(folder, length);
}

class NativeWindows : public testing::Test {
protected:
    NativeWindows() {
        workspace.AddClassFile(workspace.Resolve(L"Classes\\Hello.class"));
        // PATH as a clean machine has it (Windows' own folders, no java.exe), no JAVA_HOME: each
        // test says where Java is.
        withoutJava.Environment = {{L"PATH", NativeSystemFolder() + L";" + WindowsFolder()},
            {L"JAVA_HOME", std::nullopt}, {L"CLASSPATH", std::nullopt}};
    }

    // Drops Hello.class: `java` (by full path) runs it once in its folder, the console shows that
    // command, and after the key the launcher ends with 0 and leaves nothing in TEMP.
    void ExpectRunsWith(const std::wstring& java) {
        LauncherSession& session = workspace.StartLauncher(InQuotes(workspace.Resolve(L"Classes\\Hello.class")),
            withoutJava);
        ASSERT_NO_FATAL_FAILURE(ExpectPaused(session));
        const auto runs = workspace.StandInRuns();
        ASSERT_EQ(runs.size(), 1u) << "java must run exactly once";
        EXPECT_TRUE(SamePath(runs[0].Folder, workspace.Resolve(L"Classes"))) << "java ran in " << Utf8(runs[0].Folder);
        EXPECT_EQ(runs[0].Arguments, std::vector<std::wstring>{L"Hello"});
        EXPECT_TRUE(session.LastScreen().Shows(L"\"" + java + L"\" \"Hello\""))
            << "the console does not show java run as " << Utf8(java) << "\n--- it shows ---\n"
            << Utf8(session.LastScreen().Text());
        ExpectEndsWithoutScript(session, workspace.TempFolder(), [&] { return session.PressKey(); });
        EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{});
    }

    E2eWorkspace workspace;
    LaunchOptions withoutJava;
};

// A 32-bit program that starts System32\cmd.exe gets the 32-bit cmd of SysWOW64; the console must
// run the native one (through Sysnative), as a 64-bit launcher's would.
TEST_F(NativeWindows, ConsoleRunsTheNativeCmd) {
    LauncherSession& session = workspace.StartLauncher(InQuotes(workspace.Resolve(L"Classes\\Hello.class")));
    ASSERT_NO_FATAL_FAILURE(ExpectPaused(session));
    const test_support::Process& cmd = *session.Interpreter();
    EXPECT_EQ(cmd.RunsUnderWow64(), std::optional<bool>(false)) << "the console runs a 32-bit cmd";
    const std::wstring image = cmd.ImagePath();
    EXPECT_TRUE(SamePath(image, NativeSystemFolder() + L"\\cmd.exe")) << "the console runs " << Utf8(image);
    ExpectConsoleShowsOnly(workspace, session, Runs{.Folder = L"Classes"});
    ExpectEndsWithoutScript(session, workspace.TempFolder(), [&] { return session.PressKey(); });
}

// A JDK whose 64-bit installer wrote its key into the 64-bit view only: a 32-bit launcher sees it
// only when it asks for that view.
TEST_F(NativeWindows, FindsAJdkRecordedOnlyInThe64BitRegistryView) {
    const std::wstring home = workspace.Resolve(L"Native JDK");
    test_support::MakeFolderTree(home + L"\\bin");
    ASSERT_TRUE(CopyFileW(workspace.StandInJava().c_str(), (home + L"\\bin\\java.exe").c_str(), FALSE));
    // As a 64-bit installer writes it: into the 64-bit view only.
    const RegistryKeyForTest jdk(HKEY_LOCAL_MACHINE, L"SOFTWARE\\JavaSoft\\JDK", KEY_WOW64_64KEY);
    ASSERT_NO_FATAL_FAILURE(jdk.SetString(L"", L"CurrentVersion", L"21"));
    ASSERT_NO_FATAL_FAILURE(jdk.SetString(L"21", L"JavaHome", home));
    // A 32-bit program's default view must not show it, or the row proves nothing about the view
    // the launcher asks for.
    ASSERT_FALSE(jdk.VisibleIn(KEY_WOW64_32KEY)) << "the system does not keep two registry views apart";

    ExpectRunsWith(home + L"\\bin\\java.exe");
}

// A java.exe in the native System32 (where some installers put one): a 32-bit process looking
// there sees SysWOW64 instead, but the native cmd that runs the script finds it. The launcher must
// judge the path as cmd will.
TEST_F(NativeWindows, FindsJavaInTheNativeSystemFolder) {
    const std::wstring java = NativeSystemFolder() + L"\\java.exe";
    ASSERT_FALSE(test_support::FileExists(java)) << "a java.exe is already in " << Utf8(NativeSystemFolder());
    workspace.RemoveAtEnd(java);
    ASSERT_TRUE(CopyFileW(workspace.StandInJava().c_str(), java.c_str(), TRUE));

    ExpectRunsWith(java);
}

}  // namespace
}  // namespace classdrop::e2e
