#include "child_process.h"

#include "polling.h"
#include "text_encoding.h"

#include <tlhelp32.h>

#include <stdexcept>

namespace classdrop::test_support {

Process::Process(UniqueHandle handle, DWORD id) noexcept
    : handle_(std::move(handle))
    , id_(id)
{
}

bool Process::wait_for_exit(std::chrono::milliseconds timeout) const noexcept
{
    return WaitForSingleObject(handle_.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

bool Process::has_ended() const noexcept
{
    return wait_for_exit(std::chrono::milliseconds(0));
}

std::optional<DWORD> Process::exit_code() const noexcept
{
    // Asking only once it has ended: a process may itself exit with 259 (STILL_ACTIVE).
    DWORD code = 0;
    if (!has_ended() || !GetExitCodeProcess(handle_.get(), &code)) {
        return std::nullopt;
    }
    return code;
}

void Process::terminate() const noexcept
{
    if (!has_ended()) {
        TerminateProcess(handle_.get(), 255);
        WaitForSingleObject(handle_.get(), 5000);
    }
}

Process start_process(const ProcessStart& start)
{
    std::wstring environment = environment_block_with(start.environment);
    std::wstring command_line = start.command_line;   // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(start.program.c_str(), command_line.data(), nullptr, nullptr, FALSE,
            CREATE_UNICODE_ENVIRONMENT | start.creation_flags, environment.data(),
            start.current_folder.empty() ? nullptr : start.current_folder.c_str(), &startup, &created)) {
        const DWORD error = GetLastError();
        throw std::runtime_error("cannot start " + utf16_to_utf8(start.command_line) + " (error "
            + std::to_string(error) + ")");
    }
    CloseHandle(created.hThread);
    return Process(own_handle(created.hProcess), created.dwProcessId);
}

std::optional<Process> open_process(DWORD id) noexcept
{
    UniqueHandle handle(
        OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!handle) {
        return std::nullopt;
    }
    return Process(std::move(handle), id);
}

std::vector<DWORD> child_process_ids(DWORD parent_id, std::wstring_view exe_name)
{
    std::vector<DWORD> ids;
    const UniqueHandle snapshot = own_handle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return ids;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        const std::wstring_view name(entry.szExeFile);
        if (entry.th32ParentProcessID == parent_id
            && CompareStringOrdinal(name.data(), static_cast<int>(name.size()), exe_name.data(),
                   static_cast<int>(exe_name.size()), TRUE)
                == CSTR_EQUAL) {
            ids.push_back(entry.th32ProcessID);
        }
    }
    return ids;
}

std::optional<Process> wait_for_child_process(
    DWORD parent_id, std::wstring_view exe_name, std::chrono::milliseconds timeout)
{
    std::optional<Process> child;
    const bool appeared = wait_until(
        [&] {
            for (const DWORD id : child_process_ids(parent_id, exe_name)) {
                child = open_process(id);
                if (child) {
                    return true;
                }
            }
            return false;
        },
        timeout);
    return appeared ? std::move(child) : std::nullopt;
}

} // namespace classdrop::test_support
