#include "launcher_session.h"

#include "file_system.h"
#include "message_box_driver.h"

#include <algorithm>

namespace classdrop::test_support {
namespace {

constexpr std::wstring_view kInterpreterExe = L"cmd.exe";
constexpr std::chrono::milliseconds kAttachTimeout{10000};   // the console exists already

std::chrono::milliseconds LeftUntil(std::chrono::steady_clock::time_point deadline) {
    using std::chrono::milliseconds;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, milliseconds(0));
}

// With no console to inherit, as the desktop shell starts it. A wine64 program run from a Unix
// shell hands that shell's console down to its children until it calls FreeConsole, and cmd
// would take it rather than open one: the first launch of a run would differ from the rest.
ProcessStart AsFromDesktop(ProcessStart start) {
    start.CreationFlags |= DETACHED_PROCESS;
    return start;
}

}  // namespace

std::wstring ShellCommandLine(const std::wstring& launcher, const std::wstring& droppedPath) {
    return L'"' + launcher + L"\" \"" + droppedPath + L'"';
}

std::wstring RunFileNamePrefix(DWORD launcherId) { return L"$$temp$$" + std::to_wstring(launcherId) + L"-"; }

bool IsLaunchScriptName(std::wstring_view name, DWORD launcherId) {
    const std::wstring prefix = RunFileNamePrefix(launcherId);
    constexpr std::wstring_view suffix = L".bat";
    if (name.size() != prefix.size() + 16 + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
        return false;
    }
    const std::wstring_view random = name.substr(prefix.size(), 16);
    return random.find_first_not_of(L"0123456789abcdef") == std::wstring_view::npos;
}

std::vector<std::wstring> LaunchScriptsIn(const std::wstring& folder, DWORD launcherId) {
    const bool endsWithSeparator = !folder.empty() && folder.back() == L'\\';
    std::vector<std::wstring> scripts;
    for (const std::wstring& name : FolderEntries(folder)) {
        if (IsLaunchScriptName(name, launcherId)) scripts.push_back(folder + (endsWithSeparator ? L"" : L"\\") + name);
    }
    return scripts;
}

LauncherSession::LauncherSession(const ProcessStart& start)
    : launcher(StartProcess(AsFromDesktop(start))) {}

LauncherSession::~LauncherSession() {
    // The interpreters first, while the launcher's id still names their parent.
    if (interpreter) {
        interpreter->Terminate();
    }
    for (const DWORD id : ChildProcessIds(launcher.Id(), kInterpreterExe)) {
        if (const auto child = OpenRunningProcess(id)) {
            child->Terminate();
        }
    }
    launcher.Terminate();
}

bool LauncherSession::WaitForPause(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // No interpreter comes once the launcher has ended or shows an error box, and no prompt once
    // the interpreter has ended.
    if (!interpreter) {
        interpreter = WaitForChildProcess(launcher.Id(), kInterpreterExe, timeout,
            [&] { return launcher.HasEnded() || WaitForMessageBox(launcher.Id(), std::chrono::milliseconds(0)); });
    }
    if (!interpreter) {
        return false;
    }
    const GiveUp interpreterEnded = [&] { return interpreter->HasEnded(); };
    const auto console = ConsoleAttachment::Attach(interpreter->Id(), LeftUntil(deadline), interpreterEnded);
    if (!console || !console->WaitForText(kPausePrompt, LeftUntil(deadline), lastScreen, interpreterEnded)) {
        return false;
    }
    titleAtPause = console->Title();
    captionAtPause = console->WindowCaption();
    return true;
}

bool LauncherSession::PressKey() {
    if (!interpreter) {
        return false;
    }
    const auto console = ConsoleAttachment::Attach(interpreter->Id(), kAttachTimeout);
    return console && console->PressKey();
}

bool LauncherSession::CloseConsoleWindow() {
    if (!interpreter) {
        return false;
    }
    HWND window = nullptr;
    if (const auto console = ConsoleAttachment::Attach(interpreter->Id(), kAttachTimeout)) {
        window = console->Window();
    }
    // Posted only once detached: closing a console ends every process attached to it.
    // The close button sends SC_CLOSE, which the window turns into WM_CLOSE.
    return window != nullptr && PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace classdrop::test_support
