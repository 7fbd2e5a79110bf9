// A launcher with no work of its own, for the benchmark: a GUI program that starts cmd on a script
// already written, as the launcher starts it (a new console shown normally, the console's title,
// the start folder, the variables it was started with), and waits for cmd to end. Its times are
// what any launcher that starts cmd this way pays; tools/bench holds the launcher against them.
// Usage: bench_relay <cmd.exe path> <script path> <start folder> <console title>
// (each argument quoted; none holds a quote or ends with a backslash). Exit code 0 once cmd has
// ended, 2 on bad usage, 3 when cmd cannot be started.
#include "interpreter_command.h"

#include <windows.h>

#include <cstdlib>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (__argc != 5) return 2;
    const std::wstring interpreter = __wargv[1];
    std::wstring commandLine = classdrop::InterpreterCommandLine(interpreter, __wargv[2]);
    std::wstring title = __wargv[4];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    startup.lpTitle = title.data();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        __wargv[3], &startup, &process)) {
        return 3;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    return 0;
}
