// How a script ends in its console: java's exit code, in words where it says that the program was
// stopped, and the "@exit" that closes the console after the pause.
//
// cmd runs the script with /K ("carries out the command specified by string and keeps the command
// processor running", Microsoft's documentation of cmd), so the console closes only when the
// script reaches its "@exit" ("exits the command interpreter", the documentation of exit) or the
// user closes the window. On Microsoft's cmd, Ctrl+C while java runs asks "Terminate batch job
// (Y/N)?" once java has ended (the documentation of pause); Y ends the script before its pause,
// and cmd then stays at its prompt in the class's folder with everything the program printed, N
// goes on to the exit code and the pause. Wine's cmd asks nothing: Ctrl+C ends it at once, with /C
// and /K alike, so under Wine only these lines' text and the killed program can be shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace classdrop {

// The exit code of a Windows process ended by Ctrl+C or Ctrl+Break through the system's default
// handler (STATUS_CONTROL_C_EXIT, 0xC000013A), as cmd's %errorlevel% shows it.
inline constexpr std::wstring_view kControlCExitCode = L"-1073741510";
// What java.exe itself returns when Ctrl+C stops it: its handler of the INT signal runs the
// program's shutdown hooks and exits with 128 + 2. (Ctrl+Break makes java print its threads' stacks
// and go on.)
inline constexpr std::wstring_view kJavaInterruptedExitCode = L"130";

// The lines that follow java's command: nothing when it ended with 0; the words for either code
// above; otherwise "The command above ended with exit code <n>." Each reads %errorlevel%, which
// neither "if" nor "echo" changes.
std::vector<std::wstring> ExitCodeLines();

// The script's lines with the last one added: "@exit", which closes the console once the pause
// (and, for a share, the popd after it) is over. Every script cmd runs ends so.
std::vector<std::wstring> ClosedAfterThePause(std::vector<std::wstring> lines);

}  // namespace classdrop
