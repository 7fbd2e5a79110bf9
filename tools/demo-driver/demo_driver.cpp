// demo_driver <launcher path> <class file path>
//
// Drops the class file on the launcher the way the shell does, waits for the console's pause
// prompt, prints what the console shows, presses a key, and reports how the launcher ended and
// whether its script is gone. Exit code 0 only when all of that went as it should.
#include "console_output_relay.h"
#include "environment_block.h"
#include "file_system.h"
#include "launcher_session.h"
#include "message_box_driver.h"
#include "text_encoding.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

namespace {

using namespace std::chrono_literals;
using namespace classdrop::test_support;

constexpr auto kConsoleTimeout = 60s;   // Wine under Xvfb takes seconds to open a console
constexpr auto kExitTimeout = 20s;

void Print(const std::wstring& text) {
    const std::string utf8 = Utf16ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

std::wstring TempFolder() {
    std::wstring temp = EnvironmentVariable(L"TEMP");
    if (temp.empty()) {   // where the launcher looks next
        temp.resize(MAX_PATH + 1);
        temp.resize(GetTempPathW(MAX_PATH + 1, temp.data()));
    }
    return temp;
}

int Drive(const std::wstring& launcher, const std::wstring& classFile) {
    ProcessStart start;
    start.Program = launcher;
    start.CommandLine = ShellCommandLine(launcher, classFile);
    LauncherSession session(start);
    const DWORD id = session.Launcher().Id();

    const bool paused = session.WaitForPause(kConsoleTimeout);
    Print(L"===== console of the launcher (process " + std::to_wstring(id) + L") =====\n");
    Print(session.LastScreen().Text() + L"\n");
    Print(L"===== end of console =====\n");
    if (!paused) {
        Print(L"FAILED: the console did not show the pause prompt\n");
        if (const auto box = WaitForMessageBox(id, 0ms)) {
            std::wstring text = box->Text;
            std::replace(text.begin(), text.end(), L'\r', L'\n');   // the box breaks lines with a lone CR
            Print(L"the launcher shows a box \"" + box->Title + L"\":\n" + text + L"\n");
        }
        return 1;
    }
    const bool waiting = !session.Launcher().HasEnded();
    const std::vector<std::wstring> scripts = LaunchScriptsIn(TempFolder(), id);
    // The script's name has a random part: the one in TEMP while the console waits.
    const std::wstring script = scripts.empty() ? TempFolder() + L"\\" + RunFileNamePrefix(id) + L"*.bat" : scripts[0];
    Print(std::wstring(L"while the console waits: launcher ") + (waiting ? L"still running" : L"ALREADY ENDED") +
          L", launch script " + script + (scripts.size() == 1 ? L" present\n" : L" MISSING\n"));
    Print(L"pressing a key in the console...\n");
    if (!waiting || !session.PressKey() || !session.Launcher().WaitForExit(kExitTimeout)) {
        Print(L"FAILED: the launcher did not end after the key press\n");
        return 1;
    }
    const DWORD exitCode = session.Launcher().ExitCode().value_or(1);
    const bool scriptGone = !FileExists(script);
    Print(L"launcher exit code: " + std::to_wstring(exitCode) + L"\n");
    Print(L"launch script " + script + (scriptGone ? L": gone\n" : L": STILL THERE\n"));
    return exitCode == 0 && scriptGone ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (const auto exitCode = RerunDetachedWhenOnConsole()) {
        return *exitCode;
    }
    // Line ends exactly as printed: the demo's Unix shell shows this output.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc != 3) {
        Print(L"usage: demo_driver <launcher path> <class file path>\n");
        return 2;
    }
    try {
        return Drive(argv[1], argv[2]);
    } catch (const std::exception& error) {
        Print(L"FAILED: " + Utf8ToUtf16(error.what()) + L"\n");
        return 1;
    }
}
