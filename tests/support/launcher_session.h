#pragma once

#include "child_process.h"
#include "console_driver.h"

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace classdrop::test_support {

// How the shell starts the launcher on a dropped file: both paths in quotes.
[[nodiscard]] std::wstring shell_command_line(const std::wstring& launcher, const std::wstring& dropped_path);

// Where the launcher with process id `launcher_id` writes its script, given the TEMP value.
[[nodiscard]] std::wstring launch_script_path(const std::wstring& temp_folder, DWORD launcher_id);

// The start of what `pause` shows ("Press any key to continue . . ." on Windows, "..." under Wine).
inline constexpr std::wstring_view pause_prompt = L"Press any key to continue";

// One launcher run, driven as a user drives it: the launcher, the interpreter it starts and the
// console that interpreter shows. Whatever still runs when the session ends is terminated, so one
// failed run does not leave a console waiting for a key.
class LauncherSession {
public:
    explicit LauncherSession(const ProcessStart& start);
    LauncherSession(const LauncherSession&) = delete;
    LauncherSession& operator=(const LauncherSession&) = delete;
    ~LauncherSession();

    [[nodiscard]] const Process& launcher() const noexcept { return launcher_; }
    // The launcher's cmd.exe child, once wait_for_pause has found it.
    [[nodiscard]] const std::optional<Process>& interpreter() const noexcept { return interpreter_; }
    // The console as last read (empty until the interpreter's console has been read).
    [[nodiscard]] const ConsoleScreen& last_screen() const noexcept { return last_screen_; }

    // Waits for the interpreter, its console, and the pause prompt on it, all within `timeout`.
    [[nodiscard]] bool wait_for_pause(std::chrono::milliseconds timeout);
    // Presses a key in the interpreter's console (after wait_for_pause found it).
    [[nodiscard]] bool press_key();

private:
    Process launcher_;
    std::optional<Process> interpreter_;
    ConsoleScreen last_screen_;
};

} // namespace classdrop::test_support
