// The command line that starts cmd on the script.
#pragma once

#include <string>
#include <string_view>

namespace classdrop {

// The system's own cmd.exe by full path, never through the search path. A 32-bit launcher on
// 64-bit Windows (WOW64) would be redirected to the 32-bit cmd in System32; Sysnative names the
// native one.
std::wstring InterpreterPath(std::wstring_view windowsFolder, bool runsUnderWow64);

// The interpreter's command line. /D skips the AutoRun commands of the registry's Command
// Processor keys (a broken one would end the console before the script runs); /E:ON keeps the
// command extensions that "cd /d", pushd on a share and %errorlevel% need, whatever the registry
// says. /S with the script path inside a second pair of quotes makes cmd strip exactly the outer
// pair, so blanks, & and parentheses in the path survive; /V:OFF keeps ! literal whatever the
// registry's default for delayed expansion is. /K, not /C: a script cut short (Ctrl+C answered
// with Y at Microsoft's "Terminate batch job (Y/N)?") leaves cmd running at its prompt, in the
// class's folder, so the console keeps what the program printed; every script ends with "@exit"
// after its pause (see console_ending.h), which closes the console when the user has seen it.
std::wstring InterpreterCommandLine(std::wstring_view interpreterPath, std::wstring_view scriptPath);

}  // namespace classdrop
