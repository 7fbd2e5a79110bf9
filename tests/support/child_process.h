#pragma once

#include "environment_block.h"
#include "polling.h"
#include "unique_handle.h"

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop::test_support {

struct ProcessStart {
    std::wstring Program;             // full path; passed as the application name so nothing is searched
    std::wstring CommandLine;         // exactly what the program reads from GetCommandLineW
    EnvironmentOverrides Environment; // on top of this process's environment
    std::wstring CurrentFolder;       // empty: this process's
    DWORD CreationFlags = 0;          // added to CREATE_UNICODE_ENVIRONMENT; may hold CREATE_SUSPENDED
};

// A running (or ended) process, held by a handle that can wait, read the exit code and terminate.
class Process {
public:
    // `mainThread`: the main thread of a process started with CREATE_SUSPENDED, else empty.
    Process(UniqueHandle processHandle, DWORD processId, UniqueHandle mainThread = {}) noexcept;

    [[nodiscard]] DWORD Id() const noexcept { return id; }
    // Lets a process started suspended run; false when it was not started so or is running already.
    bool Resume() noexcept;
    [[nodiscard]] bool WaitForExit(std::chrono::milliseconds timeout) const noexcept;
    [[nodiscard]] bool HasEnded() const noexcept;
    [[nodiscard]] std::optional<DWORD> ExitCode() const noexcept;   // nullopt while it runs
    void Terminate() const noexcept;                                  // no-op once ended
    // The path of the program the process runs, as the system reports it; empty when it cannot.
    [[nodiscard]] std::wstring ImagePath() const;
    // True for a 32-bit process on 64-bit Windows (WOW64); nullopt when the system cannot tell.
    [[nodiscard]] std::optional<bool> RunsUnderWow64() const noexcept;

private:
    UniqueHandle handle;
    DWORD id;
    UniqueHandle suspendedThread;
};

// Throws std::runtime_error (with the system's error number) when CreateProcessW fails.
[[nodiscard]] Process StartProcess(const ProcessStart& start);

// Opens a process found by id, e.g. one a started program started in turn; nullopt once it is gone.
[[nodiscard]] std::optional<Process> OpenRunningProcess(DWORD id) noexcept;

// Ids of the running processes whose parent is `parentId` and whose exe file name is
// `exeName` (compared without regard to case, e.g. L"cmd.exe").
[[nodiscard]] std::vector<DWORD> ChildProcessIds(DWORD parentId, std::wstring_view exeName);

// Waits for the first such child to appear and opens it.
[[nodiscard]] std::optional<Process> WaitForChildProcess(
    DWORD parentId, std::wstring_view exeName, std::chrono::milliseconds timeout, const GiveUp& giveUp = {});

}  // namespace classdrop::test_support
