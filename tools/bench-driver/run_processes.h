#pragma once

#include "child_process.h"

#include <chrono>
#include <optional>

namespace classdrop::bench {

// The processes of one measured run: the one the driver started, the cmd.exe whose console the
// run shows (for a direct run the same process), and whatever those start in turn (java.exe, the
// console host). Whatever of them still runs when the object goes is terminated, so a failed run
// leaves no console waiting for a key and the next run starts with nothing of this one running.
class RunProcesses {
public:
    explicit RunProcesses(test_support::Process startedProcess) noexcept;
    RunProcesses(const RunProcesses&) = delete;
    RunProcesses& operator=(const RunProcesses&) = delete;
    ~RunProcesses();

    [[nodiscard]] const test_support::Process& Started() const noexcept { return started; }
    // The console's cmd.exe: the adopted one, else the started process itself.
    [[nodiscard]] const test_support::Process& Interpreter() const noexcept;
    void AdoptInterpreter(test_support::Process childInterpreter);

    // Waits until no process of the run is left; throws std::runtime_error naming those still
    // running after `timeout`.
    void WaitUntilAllEnded(std::chrono::milliseconds timeout) const;

private:
    // Running processes started, directly or not, by the started process or the interpreter.
    [[nodiscard]] std::vector<DWORD> LiveDescendantIds() const;
    [[nodiscard]] bool AllEnded() const;

    test_support::Process started;
    std::optional<test_support::Process> interpreter;
};

}  // namespace classdrop::bench
