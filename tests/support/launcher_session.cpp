#include "launcher_session.h"

#include <algorithm>

namespace classdrop::test_support {
namespace {

constexpr std::wstring_view interpreter_exe = L"cmd.exe";
constexpr std::chrono::milliseconds attach_timeout{10000};   // the console exists already

std::chrono::milliseconds left_until(std::chrono::steady_clock::time_point deadline)
{
    using std::chrono::milliseconds;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, milliseconds(0));
}

// With no console to inherit, as the desktop shell starts it. A wine64 program run from a Unix
// shell hands that shell's console down to its children until it calls FreeConsole, and cmd
// would take it rather than open one: the first launch of a run would differ from the rest.
ProcessStart as_from_desktop(ProcessStart start)
{
    start.creation_flags |= DETACHED_PROCESS;
    return start;
}

} // namespace

std::wstring shell_command_line(const std::wstring& launcher, const std::wstring& dropped_path)
{
    return L'"' + launcher + L"\" \"" + dropped_path + L'"';
}

std::wstring launch_script_path(const std::wstring& temp_folder, DWORD launcher_id)
{
    const bool ends_with_separator = !temp_folder.empty() && temp_folder.back() == L'\\';
    const wchar_t* separator = ends_with_separator ? L"" : L"\\";
    return temp_folder + separator + L"$$temp$$" + std::to_wstring(launcher_id) + L".bat";
}

LauncherSession::LauncherSession(const ProcessStart& start)
    : launcher_(start_process(as_from_desktop(start)))
{
}

LauncherSession::~LauncherSession()
{
    // The interpreters first, while the launcher's id still names their parent.
    if (interpreter_) {
        interpreter_->terminate();
    }
    for (const DWORD id : child_process_ids(launcher_.id(), interpreter_exe)) {
        if (const auto child = open_process(id)) {
            child->terminate();
        }
    }
    launcher_.terminate();
}

bool LauncherSession::wait_for_pause(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!interpreter_) {
        interpreter_ = wait_for_child_process(launcher_.id(), interpreter_exe, timeout);
    }
    if (!interpreter_) {
        return false;
    }
    const auto console = ConsoleAttachment::attach(interpreter_->id(), left_until(deadline));
    return console && console->wait_for_text(pause_prompt, left_until(deadline), last_screen_);
}

bool LauncherSession::press_key()
{
    if (!interpreter_) {
        return false;
    }
    const auto console = ConsoleAttachment::attach(interpreter_->id(), attach_timeout);
    return console && console->press_key();
}

} // namespace classdrop::test_support
