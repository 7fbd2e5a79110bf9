#include "setup_driver.h"

#include "child_process.h"
#include "polling.h"
#include "text_encoding.h"

#include <tlhelp32.h>

#include <stdexcept>
#include <vector>

namespace classdrop::installer_tests {
namespace {

using test_support::OpenRunningProcess;
using test_support::OwnHandle;
using test_support::Process;
using test_support::ProcessStart;
using test_support::UniqueHandle;
using test_support::Utf16ToUtf8;

// The wizard's Next / Install / Finish / Close button: the one its pages press on Enter.
constexpr int kDefaultButtonId = IDOK;

std::runtime_error Failure(const std::string& what, const CommandLine& command) {
    return std::runtime_error(what + ": " + Utf16ToUtf8(command.Text));
}

std::vector<DWORD> ChildrenOf(DWORD parentId) {
    std::vector<DWORD> ids;
    const UniqueHandle snapshot = OwnHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = snapshot && Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        if (entry.th32ParentProcessID == parentId) {
            ids.push_back(entry.th32ProcessID);
        }
    }
    return ids;
}

struct WindowSearch {
    DWORD ProcessId;
    HWND Found;
};

// The enabled default button of a visible top-level window of the process, if it shows one.
HWND DefaultButtonOf(DWORD processId) {
    WindowSearch search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& wanted = *reinterpret_cast<WindowSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != wanted.ProcessId || !IsWindowVisible(window)) {
                return TRUE;
            }
            const HWND button = GetDlgItem(window, kDefaultButtonId);
            if (button != nullptr && IsWindowVisible(button) && IsWindowEnabled(button)) {
                wanted.Found = button;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Presses the default button of each page the process shows, until it ends. The button is
// disabled while files are copied; a click then would be lost, so only an enabled one is pressed.
bool ClickThrough(const Process& process, std::chrono::milliseconds timeout) {
    return test_support::WaitUntil(
        [&] {
            if (process.HasEnded()) {
                return true;
            }
            if (const HWND button = DefaultButtonOf(process.Id())) {
                SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, 5000, nullptr);
            }
            return false;
        },
        timeout);
}

ProcessStart StartOf(const CommandLine& command) {
    ProcessStart start;
    start.Program = command.Program;
    start.CommandLine = command.Text;
    return start;
}

bool WaitForEnd(const Process& process, Mode mode) {
    return mode == Mode::Silent ? process.WaitForExit(kSetupTimeout) : ClickThrough(process, kSetupTimeout);
}

}  // namespace

CommandLine ParseCommand(const std::wstring& command) {
    const size_t closing = command.size() > 1 && command[0] == L'"' ? command.find(L'"', 1) : std::wstring::npos;
    if (closing == std::wstring::npos) {
        throw std::invalid_argument("command does not start with a quoted program: " + Utf16ToUtf8(command));
    }
    return {command.substr(1, closing - 1), command};
}

DWORD RunSetup(const CommandLine& command, Mode mode) {
    const Process setup = test_support::StartProcess(StartOf(command));
    if (!WaitForEnd(setup, mode)) {
        setup.Terminate();
        throw Failure("did not end in time", command);
    }
    return setup.ExitCode().value_or(STILL_ACTIVE);
}

DWORD RunUninstall(const CommandLine& command, Mode mode) {
    const Process uninstaller = test_support::StartProcess(StartOf(command));
    // The copy is found by its parent's id, which stays in the process list after the parent has
    // ended. Looked for often: a silent uninstall under Wine is over a few hundred milliseconds
    // after its start.
    std::optional<Process> copy;
    const auto deadline = std::chrono::steady_clock::now() + kSetupTimeout;
    for (bool parentEnded = false; !copy && !parentEnded;) {
        if (std::chrono::steady_clock::now() > deadline) {
            uninstaller.Terminate();
            throw Failure("the uninstaller hung", command);
        }
        parentEnded = uninstaller.HasEnded();   // before the look, so that a copy it started is listed
        for (const DWORD id : ChildrenOf(uninstaller.Id())) {
            if (!copy) {
                copy = OpenRunningProcess(id);
            }
        }
        Sleep(5);
    }
    if (!copy) {
        throw Failure("the uninstaller ended without a copy of itself running", command);
    }
    if (!WaitForEnd(*copy, mode)) {
        copy->Terminate();
        throw Failure("the uninstaller's copy did not end in time", command);
    }
    return copy->ExitCode().value_or(STILL_ACTIVE);
}

}  // namespace classdrop::installer_tests
