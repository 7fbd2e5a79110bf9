#pragma once

#include "environment_block.h"
#include "unique_handle.h"

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop::test_support {

struct ProcessStart {
    std::wstring program;             // full path; passed as the application name so nothing is searched
    std::wstring command_line;        // exactly what the program reads from GetCommandLineW
    EnvironmentOverrides environment; // on top of this process's environment
    std::wstring current_folder;      // empty: this process's
    DWORD creation_flags = 0;         // added to CREATE_UNICODE_ENVIRONMENT
};

// A running (or ended) process, held by a handle that can wait, read the exit code and terminate.
class Process {
public:
    Process(UniqueHandle handle, DWORD id) noexcept;

    [[nodiscard]] DWORD id() const noexcept { return id_; }
    [[nodiscard]] bool wait_for_exit(std::chrono::milliseconds timeout) const noexcept;
    [[nodiscard]] bool has_ended() const noexcept;
    [[nodiscard]] std::optional<DWORD> exit_code() const noexcept;   // nullopt while it runs
    void terminate() const noexcept;                                  // no-op once ended

private:
    UniqueHandle handle_;
    DWORD id_;
};

// Throws std::runtime_error (with the system's error number) when CreateProcessW fails.
[[nodiscard]] Process start_process(const ProcessStart& start);

// Opens a process found by id, e.g. one a started program started in turn; nullopt once it is gone.
[[nodiscard]] std::optional<Process> open_process(DWORD id) noexcept;

// Ids of the running processes whose parent is `parent_id` and whose exe file name is
// `exe_name` (compared without regard to case, e.g. L"cmd.exe").
[[nodiscard]] std::vector<DWORD> child_process_ids(DWORD parent_id, std::wstring_view exe_name);

// Waits for the first such child to appear and opens it.
[[nodiscard]] std::optional<Process> wait_for_child_process(
    DWORD parent_id, std::wstring_view exe_name, std::chrono::milliseconds timeout);

} // namespace classdrop::test_support
