#pragma once

#include "bench_setup.h"

#include <cstddef>
#include <optional>

namespace classdrop::bench {

enum class RunKind {
    ThroughLauncher,  // the launcher started on the class file, as the shell starts it
    Direct,           // cmd started on the same script with the same variables, without the launcher
    EmptyProgram,     // a GUI program that does nothing: the floor any launcher pays
};

struct RunMeasurement {
    // From just before CreateProcessW to java.exe's first statement; for the empty program, to its end.
    double MillisecondsToJava = 0;
    // Launcher runs only, read while the console waits at the pause.
    std::optional<std::size_t> LauncherPeakKiB;
    std::optional<std::size_t> InterpreterPeakKiB;
};

// One whole run: start, java's start, the pause, the key press, and every process of the run
// ended (launch script deleted) before it returns. Throws std::runtime_error saying which step
// failed; whatever of the run still runs is terminated first.
[[nodiscard]] RunMeasurement MeasureRun(const BenchSetup& setup, RunKind kind);

}  // namespace classdrop::bench
