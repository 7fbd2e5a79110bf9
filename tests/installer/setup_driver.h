#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

namespace classdrop::installer_tests {

using namespace std::chrono_literals;

// Under Wine a setup run takes about a second; these only bound a hang.
inline constexpr std::chrono::milliseconds kSetupTimeout = 120s;

// A command line as the registry holds one ("\"C:\...\x.exe\" /S"): the program named first, in
// quotes, then its arguments.
struct CommandLine {
    std::wstring Program;
    std::wstring Text;   // the whole command line, the program's quoted name included
};

// Throws std::invalid_argument when the command does not start with a quoted program path.
[[nodiscard]] CommandLine ParseCommand(const std::wstring& command);

// How a program of the installer is driven: silently (it was given /S), or through its pages,
// pressing the default button on each, as a user who takes every default does.
enum class Mode { Silent, ClickThrough };

// Runs the command and waits for it to end, returns its exit code; throws std::runtime_error when
// it cannot be started or does not end in time.
DWORD RunSetup(const CommandLine& command, Mode mode);

// Runs an uninstall command as Apps & features runs it and waits until the uninstall is done.
// The uninstaller copies itself to TEMP, starts the copy (so that it can delete its own file) and
// ends at once; this waits for that copy as well and returns the copy's exit code.
DWORD RunUninstall(const CommandLine& command, Mode mode);

}  // namespace classdrop::installer_tests
