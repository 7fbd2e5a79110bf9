#include "child_process.h"

#include "polling.h"
#include "text_encoding.h"

#include <tlhelp32.h>

#include <stdexcept>

namespace classdrop::test_support {

Process::Process(UniqueHandle processHandle, DWORD processId, UniqueHandle mainThread) noexcept
    : handle(std::move(processHandle)), id(processId), suspendedThread(std::move(mainThread)) {}

bool Process::Resume() noexcept {
    const UniqueHandle thread = std::move(suspendedThread);
    return thread && ResumeThread(thread.get()) != static_cast<DWORD>(-1);
}

bool Process::WaitForExit(std::chrono::milliseconds timeout) const noexcept {
    return WaitForSingleObject(handle.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

bool Process::HasEnded() const noexcept {
    return WaitForExit(std::chrono::milliseconds(0));
}

std::optional<DWORD> Process::ExitCode() const noexcept {
    // Asking only once it has ended: a process may itself exit with 259 (STILL_ACTIVE).
    DWORD code = 0;
    if (!HasEnded() || !GetExitCodeProcess(handle.get(), &code)) {
        return std::nullopt;
    }
    return code;
}

void Process::Terminate() const noexcept {
    if (!HasEnded()) {
        TerminateProcess(handle.get(), 255);
        WaitForSingleObject(handle.get(), 5000);
    }
}

std::wstring Process::ImagePath() const {
    std::wstring path(32768, L'\0');
    auto size = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(handle.get(), 0, path.data(), &size)) {
        return {};
    }
    path.resize(size);
    return path;
}

std::optional<bool> Process::RunsUnderWow64() const noexcept {
    BOOL wow64 = FALSE;
    if (!IsWow64Process(handle.get(), &wow64)) {
        return std::nullopt;
    }
    return wow64 != FALSE;
}

Process StartProcess(const ProcessStart& start) {
    std::wstring environment = EnvironmentBlockWith(start.Environment);
    std::wstring commandLine = start.CommandLine;   // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    // Under load Wine now and then fails a process start with an internal error that Windows does
    // not give. The tests' own starts try again; the launcher's start of cmd is what the tests judge.
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(start.Program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                CREATE_UNICODE_ENVIRONMENT | start.CreationFlags, environment.data(),
                start.CurrentFolder.empty() ? nullptr : start.CurrentFolder.c_str(), &startup, &created)) {
            break;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == kAttempts) {
            throw std::runtime_error("cannot start " + Utf16ToUtf8(start.CommandLine) + " (error "
                + std::to_string(error) + ")");
        }
        commandLine = start.CommandLine;
        Sleep(200);
    }
    UniqueHandle thread = OwnHandle(created.hThread);
    if ((start.CreationFlags & CREATE_SUSPENDED) == 0) {
        thread.reset();
    }
    return Process(OwnHandle(created.hProcess), created.dwProcessId, std::move(thread));
}

std::optional<Process> OpenRunningProcess(DWORD id) noexcept {
    UniqueHandle handle(
        OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!handle) {
        return std::nullopt;
    }
    return Process(std::move(handle), id);
}

std::vector<DWORD> ChildProcessIds(DWORD parentId, std::wstring_view exeName) {
    std::vector<DWORD> ids;
    const UniqueHandle snapshot = OwnHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return ids;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        const std::wstring_view name(entry.szExeFile);
        if (entry.th32ParentProcessID == parentId
            && CompareStringOrdinal(name.data(), static_cast<int>(name.size()), exeName.data(),
                   static_cast<int>(exeName.size()), TRUE)
                == CSTR_EQUAL) {
            ids.push_back(entry.th32ProcessID);
        }
    }
    return ids;
}

std::optional<Process> WaitForChildProcess(
    DWORD parentId, std::wstring_view exeName, std::chrono::milliseconds timeout, const GiveUp& giveUp) {
    std::optional<Process> child;
    const bool appeared = WaitUntilOrGiveUp(
        [&] {
            for (const DWORD id : ChildProcessIds(parentId, exeName)) {
                child = OpenRunningProcess(id);
                if (child) {
                    return true;
                }
            }
            return false;
        },
        giveUp, timeout);
    return appeared ? std::move(child) : std::nullopt;
}

}  // namespace classdrop::test_support
