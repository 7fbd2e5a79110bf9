#pragma once

#include "bench_setup.h"

#include <cstddef>
#include <optional>

namespace classdrop::bench {

enum class RunKind {
    ThroughLauncher,  // the launcher started on the class file, as the shell starts it
    Direct,           // cmd started on the same script with the same variables, without the launcher
    Relay,            // the same cmd started by a GUI program that does nothing else, as the launcher starts it
    EmptyProgram,     // a GUI program that does nothing: the floor any launcher pays
};

struct RunMeasurement {
    // From just before CreateProcessW to java.exe's first statement; for the empty program, to its end.
    double MillisecondsToJava = 0;
    // From the same moment to the creation of the cmd that runs the script: the one the launcher
    // (or the relay) started, or the one started directly. Not for the empty program.
    std::optional<double> MillisecondsToInterpreter;
    // Launcher runs only, read while the console waits at the pause.
    std::optional<std::size_t> LauncherPeakKiB;
    std::optional<std::size_t> InterpreterPeakKiB;
};

// One whole run: start, java's start, the pause, the key press, and every process of the run
// ended (launch script deleted) before it returns. Throws std::runtime_error saying which step
// failed; whatever of the run still runs is terminated first.
[[nodiscard]] RunMeasurement MeasureRun(const BenchSetup& setup, RunKind kind);

}  // namespace classdrop::bench
