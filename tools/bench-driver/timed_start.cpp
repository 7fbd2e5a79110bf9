/*
 * Starts a program shown normally, with the given environment, folder and flags, and returns its
 * process together with two clock readings taken just before CreateProcessW. The environment
 * block, the command-line copy and the startup info are all built first, so that none of that work
 * falls inside the measured interval.
 */
#include "timed_start.h"

#include "performance_clock.h"
#include "process_creation.h"

#include "environment_block.h"
#include "text_encoding.h"
#include "unique_handle.h"

#include <stdexcept>
#include <string>

namespace classdrop::bench {

TimedStart StartTimed(const test_support::ProcessStart& start) {
    std::wstring environment = test_support::EnvironmentBlockWith(start.Environment);
    std::wstring commandLine = start.CommandLine;  // CreateProcessW may write into it
    const wchar_t* folder = start.CurrentFolder.empty() ? nullptr : start.CurrentFolder.c_str();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION created{};

    // The counter is read last, so it sits nearest the call that the measured time starts from.
    const long long startSystemTime = SystemTimeNow();
    const long long startTicks = PerformanceTicks();
    if (!CreateProcessW(start.Program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT | start.CreationFlags, environment.data(), folder, &startup,
                        &created)) {
        // The error code is read at once, before building the message can change it.
        const DWORD error = GetLastError();
        throw std::runtime_error("cannot start " + test_support::Utf16ToUtf8(start.CommandLine) + " (error " +
                                 std::to_string(error) + ")");
    }
    // Only the process handle is kept, owned by the returned Process.
    CloseHandle(created.hThread);
    return {test_support::Process(test_support::OwnHandle(created.hProcess), created.dwProcessId), startTicks,
            startSystemTime};
}

}  // namespace classdrop::bench
