#pragma once

#include "launcher_session.h"
#include "stand_in_log.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop::e2e {

using test_support::LauncherSession;

// Where a launch happens; empty fields take the workspace's own TEMP and folder.
struct LaunchPlace {
    std::wstring temp = {};
    std::wstring current_folder = {};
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

    [[nodiscard]] const std::wstring& temp_folder() const noexcept { return temp_folder_; }
    // `path` as is when it starts with a drive ("C:\..."), else under the workspace folder.
    [[nodiscard]] std::wstring resolve(const std::wstring& path) const;

    // A class file (dummy bytes: the stand-in does not read it) and its folders. One outside the
    // workspace folder is deleted when the workspace ends, whatever the result.
    void add_class_file(const std::wstring& path);

    // Starts the launcher with "<launcher path>" + (a blank and `argument_text` unless empty) as
    // its command line, with TEMP set, the stand-in's folder first on PATH and the log named.
    LauncherSession& start_launcher(const std::wstring& argument_text, const LaunchPlace& place = {});

    [[nodiscard]] std::vector<StandInRun> stand_in_runs() const;
    [[nodiscard]] bool stand_in_ran() const;
    [[nodiscard]] std::vector<std::wstring> temp_entries() const;

private:
    void print_consoles() const;

    std::wstring build_folder_;
    std::wstring folder_;
    std::wstring temp_folder_;
    std::wstring log_path_;
    std::vector<std::wstring> files_outside_;
    std::vector<std::unique_ptr<LauncherSession>> sessions_;
};

// `path` in double quotes, as the shell hands a dropped file to the launcher.
[[nodiscard]] std::wstring in_quotes(const std::wstring& path);

} // namespace classdrop::e2e
