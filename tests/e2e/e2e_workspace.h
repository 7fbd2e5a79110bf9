#pragma once

#include "environment_block.h"
#include "launcher_session.h"
#include "stand_in_log.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop::e2e {

using test_support::EnvironmentOverrides;
using test_support::LauncherSession;

inline constexpr std::wstring_view kLauncherExe = L"classdrop.exe";
// The same launcher whose Windows folder a test can replace (CLASSDROP_TEST_WINDOWS_FOLDER).
inline constexpr std::wstring_view kLauncherWithSeamsExe = L"classdrop_with_seams.exe";

// The folder the launchers under test are taken from: CLASSDROP_E2E_LAUNCHERS when set (the
// 32-bit product's build folder, say), else the folder of the test program itself.
[[nodiscard]] std::wstring LauncherFolder();

// True when the launcher `exe` (in LauncherFolder) is a 32-bit program and so runs on this 64-bit
// system under WOW64, as the shipped product does on 64-bit Windows.
[[nodiscard]] bool LauncherRunsUnderWow64(std::wstring_view exe = kLauncherExe);

// How a launch is started; the defaults are a drop in the workspace with its own TEMP.
struct LaunchOptions {
    std::wstring Temp = {};                  // empty: the workspace's TEMP folder
    EnvironmentOverrides Environment = {};   // applied after TEMP, PATH and the log's name
    std::wstring CurrentFolder = {};         // empty: the workspace folder
    std::wstring_view Launcher = kLauncherExe;
    bool Suspended = false;                  // CREATE_SUSPENDED: the test resumes it
};

// One test's own world: a fresh folder <test exe folder>\e2e-work\<fixture>.<test or row> with an
// empty TEMP folder, the launcher and stand-in java.exe from the build folder, and every launcher
// the test started. On the way out it ends whatever still runs, prints the consoles it saw if the test
// failed, and removes what it made if the test passed.
class E2eWorkspace {
public:
    E2eWorkspace();
    E2eWorkspace(const E2eWorkspace&) = delete;
    E2eWorkspace& operator=(const E2eWorkspace&) = delete;
    ~E2eWorkspace();

    [[nodiscard]] const std::wstring& Folder() const noexcept { return folder; }
    [[nodiscard]] const std::wstring& TempFolder() const noexcept { return tempFolder; }
    // The stand-in java.exe the launcher finds first on PATH.
    [[nodiscard]] std::wstring StandInJava() const { return buildFolder + L"\\stand-in-java\\java.exe"; }
    // `path` as is when it starts with a drive ("C:\..."), else under the workspace folder.
    [[nodiscard]] std::wstring Resolve(const std::wstring& path) const;
    // `text` with every "{W}" replaced by the workspace folder.
    [[nodiscard]] std::wstring Expand(std::wstring text) const;

    // A class file that declares `binaryName` (by default the file's name without its extension:
    // a class in no package), and its folders. The launcher reads the name; the stand-in java does
    // not read the file. A file outside the workspace folder is deleted when the workspace ends,
    // whatever the result.
    void AddClassFile(const std::wstring& path, const std::wstring& binaryName = {});
    // Any file with these bytes, and its folders, likewise.
    void AddFile(const std::wstring& path, const std::string& bytes);
    // A file of the workspace's own somewhere outside it (e.g. a script in a shared folder), to be
    // deleted when the workspace ends if it is still there.
    void RemoveAtEnd(const std::wstring& path);

    // Starts the launcher with "<launcher path>" + (a blank and `argumentText` unless empty) as
    // its command line, with TEMP set, the stand-in's folder first on PATH and the log named.
    LauncherSession& StartLauncher(const std::wstring& argumentText, const LaunchOptions& options = {});

    [[nodiscard]] std::vector<StandInRun> StandInRuns() const;
    [[nodiscard]] bool StandInRan() const;
    [[nodiscard]] std::vector<std::wstring> TempEntries() const;

private:
    void PrintConsoles() const;

    std::wstring buildFolder;
    std::wstring folder;
    std::wstring tempFolder;
    std::wstring logPath;
    std::vector<std::wstring> filesOutside;
    std::vector<std::unique_ptr<LauncherSession>> sessions;
};

// `path` in double quotes, as the shell hands a dropped file to the launcher.
[[nodiscard]] std::wstring InQuotes(const std::wstring& path);

}  // namespace classdrop::e2e
