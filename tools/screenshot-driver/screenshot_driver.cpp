// screenshot_driver console <launcher> <class file> <picture.bmp>
// screenshot_driver error-box <launcher> <picture.bmp>
//
// Takes the pictures of ClassDrop that the README shows. "console": drops the class file on the
// launcher as the shell does, waits for the console's pause prompt, saves the console window,
// then presses a key. "error-box": starts the launcher with no file, as a double click on its
// icon does, saves the error box, then presses OK. Exit code 0 when the picture was saved and
// the launcher ended as it should.
#include "console_driver.h"
#include "console_output_relay.h"
#include "launcher_session.h"
#include "message_box_driver.h"
#include "text_encoding.h"
#include "window_capture.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

namespace {

using namespace std::chrono_literals;
using namespace classdrop::test_support;
using classdrop::screenshots::SaveWindowAsBmp;

constexpr auto kWindowTimeout = 60s;   // Wine under Xvfb takes seconds to open a console
constexpr auto kExitTimeout = 20s;
// The console and the box are drawn after they appear; the picture waits for the paint.
constexpr DWORD kPaintDelayMs = 1500;

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

std::wstring UserProfile() {
    std::wstring folder(MAX_PATH + 1, L'\0');
    folder.resize(GetEnvironmentVariableW(L"USERPROFILE", folder.data(), MAX_PATH + 1));
    return folder;
}

int TakeConsole(const std::wstring& launcher, const std::wstring& classFile, const std::wstring& picture) {
    ProcessStart start;
    start.Program = launcher;
    start.CommandLine = ShellCommandLine(launcher, classFile);
    start.CurrentFolder = UserProfile();   // where a program the desktop starts begins
    LauncherSession session(start);
    if (!session.WaitForPause(kWindowTimeout)) {
        Print("no pause prompt; the console shows:\n" + Utf16ToUtf8(session.LastScreen().Text()) + "\n");
        return 1;
    }
    HWND window = nullptr;
    if (const auto console = ConsoleAttachment::Attach(session.Interpreter()->Id(), 10s)) {
        window = console->Window();
    }
    if (window == nullptr) {
        Print("the console has no window\n");
        return 1;
    }
    Sleep(kPaintDelayMs);
    SaveWindowAsBmp(window, picture);
    Print("console:\n" + Utf16ToUtf8(session.LastScreen().Text()) + "\n");
    if (!session.PressKey() || !session.Launcher().WaitForExit(kExitTimeout)) {
        Print("the launcher did not end after the key\n");
        return 1;
    }
    return session.Launcher().ExitCode() == 0u ? 0 : 1;
}

int TakeErrorBox(const std::wstring& launcher, const std::wstring& picture) {
    ProcessStart start;
    start.Program = launcher;
    start.CommandLine = L'"' + launcher + L'"';
    const Process process = StartProcess(start);
    const auto box = WaitForMessageBox(process.Id(), kWindowTimeout);
    if (!box) {
        process.Terminate();
        Print("no error box\n");
        return 1;
    }
    Sleep(kPaintDelayMs);
    SaveWindowAsBmp(box->Window, picture);
    Print("box \"" + Utf16ToUtf8(box->Title) + "\": " + Utf16ToUtf8(box->Text) + "\n");
    if (!DismissMessageBox(box->Window) || !process.WaitForExit(kExitTimeout)) {
        process.Terminate();
        Print("the launcher did not end after OK\n");
        return 1;
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // The console picture attaches to the launcher's console, which would end a console of our own.
    if (const auto exitCode = RerunDetachedWhenOnConsole()) {
        return *exitCode;
    }
    try {
        const std::wstring kind = argc > 1 ? argv[1] : L"";
        if (kind == L"console" && argc == 5) {
            return TakeConsole(argv[2], argv[3], argv[4]);
        }
        if (kind == L"error-box" && argc == 4) {
            return TakeErrorBox(argv[2], argv[3]);
        }
        Print("usage: screenshot_driver console <launcher> <class file> <picture.bmp>\n"
              "       screenshot_driver error-box <launcher> <picture.bmp>\n");
        return 2;
    } catch (const std::exception& error) {
        Print(std::string("failed: ") + error.what() + "\n");
        return 1;
    }
}
