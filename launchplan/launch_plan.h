// The launch plan: everything ClassDrop decides, as pure functions on wide strings.
// Nothing here calls the platform; the launcher gathers the inputs (command line, TEMP, process
// id, Windows folder) and carries the results out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop {

// The folder a dropped file lies in and the class name to hand to java.
struct LaunchTarget {
    std::wstring Directory;  // text before the last backslash ("C:" for a file at a drive root)
    std::wstring ClassName;  // text after it, without a final ".class" in any case
    bool operator==(const LaunchTarget&) const = default;
};

// One variable the launcher sets in the environment the interpreter inherits.
struct EnvironmentEntry {
    std::wstring Name;
    std::wstring Value;
    bool operator==(const EnvironmentEntry&) const = default;
};

// The process's command line after the program's own name, with blanks and tabs around it
// removed. The name ends at its closing quote when it starts with one, else at the first blank
// or tab: the rule the C runtime and CommandLineToArgvW use for the program name.
std::wstring ArgumentText(std::wstring_view commandLine);

// Removes the enclosing quotes that the shell puts around a path with blanks: when the text ends
// with a double quote, its first and last characters go. A lone quote gives an empty path.
std::wstring UnquoteArgument(std::wstring_view text);

// The arguments in `text` by the rules of the C runtime and CommandLineToArgvW: blanks and tabs
// outside double quotes separate them, the quotes themselves go, a backslash escapes only a quote.
// The shell hands several dropped files over this way, each path with blanks in quotes.
std::vector<std::wstring> SplitArguments(std::wstring_view text);

// False for text that could break out of the script's quoting (a double quote or a control
// character). No Windows file name holds one, so such a path never names a class file.
bool IsSafeForScript(std::wstring_view text);

// Splits a path at its last backslash after removing a final ".class" (compared without case).
// A path with no backslash gives an empty Directory and the whole text as ClassName.
LaunchTarget SplitClassPath(std::wstring_view path);

// The folder cmd changes to: a bare drive ("C:") becomes its root ("C:\"), because "cd /d C:"
// would only return to that drive's current folder.
std::wstring WorkingFolder(std::wstring_view directory);

// True for a UNC folder (\\server\share\...), which cmd cannot use as its current folder
// without mapping a drive through pushd.
bool IsNetworkFolder(std::wstring_view folder);

// The script file's bytes: each line followed by CR LF, no byte-order mark. The lines are ASCII,
// so the text reads the same in every ANSI and OEM code page.
std::string ScriptFileBytes(const std::vector<std::wstring>& lines);

// The system's own cmd.exe by full path, never through the search path. A 32-bit launcher on
// 64-bit Windows (WOW64) would be redirected to the 32-bit cmd in System32; Sysnative names the
// native one.
std::wstring InterpreterPath(std::wstring_view windowsFolder, bool runsUnderWow64);

// The interpreter's command line. /D skips the AutoRun commands of the registry's Command
// Processor keys (a broken one would end the console before the script runs); /E:ON keeps the
// command extensions that "cd /d", pushd on a share and %errorlevel% need, whatever the registry
// says. /S with the script path inside a second pair of quotes makes cmd strip exactly the outer
// pair, so blanks, & and parentheses in the path survive; /V:OFF keeps ! literal whatever the
// registry's default for delayed expansion is.
std::wstring InterpreterCommandLine(std::wstring_view interpreterPath, std::wstring_view scriptPath);

}  // namespace classdrop
