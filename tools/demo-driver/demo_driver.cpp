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

constexpr auto console_timeout = 60s;   // Wine under Xvfb takes seconds to open a console
constexpr auto exit_timeout = 20s;

void print(const std::wstring& text)
{
    const std::string utf8 = utf16_to_utf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

std::wstring temp_folder()
{
    std::wstring temp = environment_variable(L"TEMP");
    if (temp.empty()) {   // where the launcher looks next
        temp.resize(MAX_PATH + 1);
        temp.resize(GetTempPathW(MAX_PATH + 1, temp.data()));
    }
    return temp;
}

int drive(const std::wstring& launcher, const std::wstring& class_file)
{
    ProcessStart start;
    start.program = launcher;
    start.command_line = shell_command_line(launcher, class_file);
    LauncherSession session(start);
    const DWORD id = session.launcher().id();
    const std::wstring script = launch_script_path(temp_folder(), id);

    const bool paused = session.wait_for_pause(console_timeout);
    print(L"===== console of the launcher (process " + std::to_wstring(id) + L") =====\n");
    print(session.last_screen().text() + L"\n");
    print(L"===== end of console =====\n");
    if (!paused) {
        print(L"FAILED: the console did not show the pause prompt\n");
        if (const auto box = wait_for_message_box(id, 0ms)) {
            std::wstring text = box->text;
            std::replace(text.begin(), text.end(), L'\r', L'\n');   // the box breaks lines with a lone CR
            print(L"the launcher shows a box \"" + box->title + L"\":\n" + text + L"\n");
        }
        return 1;
    }
    const bool waiting = !session.launcher().has_ended();
    print(std::wstring(L"while the console waits: launcher ") + (waiting ? L"still running" : L"ALREADY ENDED") +
          L", launch script " + script + (file_exists(script) ? L" present\n" : L" MISSING\n"));
    print(L"pressing a key in the console...\n");
    if (!waiting || !session.press_key() || !session.launcher().wait_for_exit(exit_timeout)) {
        print(L"FAILED: the launcher did not end after the key press\n");
        return 1;
    }
    const DWORD exit_code = session.launcher().exit_code().value_or(1);
    const bool script_gone = !file_exists(script);
    print(L"launcher exit code: " + std::to_wstring(exit_code) + L"\n");
    print(L"launch script " + script + (script_gone ? L": gone\n" : L": STILL THERE\n"));
    return exit_code == 0 && script_gone ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (const auto exit_code = rerun_detached_when_on_console()) {
        return *exit_code;
    }
    // Line ends exactly as printed: the demo's Unix shell shows this output.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc != 3) {
        print(L"usage: demo_driver <launcher path> <class file path>\n");
        return 2;
    }
    try {
        return drive(argv[1], argv[2]);
    } catch (const std::exception& error) {
        print(L"FAILED: " + utf8_to_utf16(error.what()) + L"\n");
        return 1;
    }
}
