#pragma once

#include "child_process.h"
#include "console_driver.h"

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop::test_support {

// How the shell starts the launcher on a dropped file: both paths in quotes.
[[nodiscard]] std::wstring ShellCommandLine(const std::wstring& launcher, const std::wstring& droppedPath);

// How the names of what the launcher with process id `launcherId` makes in its script's folder
// begin: "$$temp$$<id>-". A random part of 16 hex digits follows; the script ends with ".bat",
// a private folder has the same name without it.
[[nodiscard]] std::wstring RunFileNamePrefix(DWORD launcherId);
// The paths of that launcher's scripts now in `folder`.
[[nodiscard]] std::vector<std::wstring> LaunchScriptsIn(const std::wstring& folder, DWORD launcherId);
// True when `name` is a script name of that launcher.
[[nodiscard]] bool IsLaunchScriptName(std::wstring_view name, DWORD launcherId);

// The start of what `pause` shows ("Press any key to continue . . ." on Windows, "..." under Wine).
inline constexpr std::wstring_view kPausePrompt = L"Press any key to continue";

// One launcher run, driven as a user drives it: the launcher, the interpreter it starts and the
// console that interpreter shows. Whatever still runs when the session ends is terminated, so one
// failed run does not leave a console waiting for a key.
class LauncherSession {
public:
    explicit LauncherSession(const ProcessStart& start);
    LauncherSession(const LauncherSession&) = delete;
    LauncherSession& operator=(const LauncherSession&) = delete;
    ~LauncherSession();

    [[nodiscard]] const Process& Launcher() const noexcept { return launcher; }
    // The launcher's cmd.exe child, once WaitForPause has found it.
    [[nodiscard]] const std::optional<Process>& Interpreter() const noexcept { return interpreter; }
    // The console as last read (empty until the interpreter's console has been read).
    [[nodiscard]] const ConsoleScreen& LastScreen() const noexcept { return lastScreen; }
    // The console's title and its window's caption, read when WaitForPause found the prompt.
    [[nodiscard]] const std::wstring& TitleAtPause() const noexcept { return titleAtPause; }
    [[nodiscard]] const std::wstring& CaptionAtPause() const noexcept { return captionAtPause; }

    // Waits for the interpreter, its console, and the pause prompt on it, all within `timeout`.
    [[nodiscard]] bool WaitForPause(std::chrono::milliseconds timeout);
    // Presses a key in the interpreter's console (after WaitForPause found it).
    [[nodiscard]] bool PressKey();
    // Closes the interpreter's console window with its close button, as a user may instead of
    // pressing a key (after WaitForPause found it).
    [[nodiscard]] bool CloseConsoleWindow();
    // Lets a launcher started with CREATE_SUSPENDED run.
    [[nodiscard]] bool ResumeLauncher() noexcept { return launcher.Resume(); }

private:
    Process launcher;
    std::optional<Process> interpreter;
    ConsoleScreen lastScreen;
    std::wstring titleAtPause;
    std::wstring captionAtPause;
};

}  // namespace classdrop::test_support
