// bench_driver [--runs N] <launcher path> <class file path>
//
// Times the launcher under Wine against cmd started directly on the same script, and against a
// relay, a GUI program that only starts that cmd as the launcher does: from just before
// CreateProcessW to the first statement of java.exe (the benchmark's own, first on PATH), and to
// the creation of the cmd that runs the script; and against the floor, an empty GUI program from
// its start to its end. N runs of each, interleaved (launcher, direct, relay, empty, then direct,
// relay, launcher, empty, ...) after one warm-up run of each.
// In the launcher runs it also reads the peak working set of the launcher and of its cmd while
// the console waits at the pause. Each run is driven to its end (key pressed, every process of it
// ended) before the next starts. Prints one line per run, then "result" lines for tools/bench:
//     result <name> <count> <min> <median> <max>
// Exit code 0 when every run completed, 1 when any failed (each failure is printed), 2 on bad usage.
#include "bench_setup.h"
#include "measured_run.h"
#include "run_statistics.h"

#include "console_output_relay.h"
#include "interpreter_command.h"
#include "text_encoding.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace classdrop::bench;
using classdrop::test_support::Utf16ToUtf8;

constexpr int kDefaultRuns = 15;

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::string Decimal(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

struct Samples {
    std::vector<double> LauncherMs;
    std::vector<double> DirectMs;
    std::vector<double> RelayMs;
    std::vector<double> LauncherToInterpreterMs;
    std::vector<double> DirectToInterpreterMs;
    std::vector<double> RelayToInterpreterMs;
    std::vector<double> FloorMs;
    std::vector<double> LauncherPeakKiB;
    std::vector<double> InterpreterPeakKiB;

    void Add(RunKind kind, const RunMeasurement& run) {
        if (kind == RunKind::EmptyProgram) {
            FloorMs.push_back(run.MillisecondsToJava);
        } else if (kind == RunKind::ThroughLauncher) {
            LauncherMs.push_back(run.MillisecondsToJava);
            LauncherToInterpreterMs.push_back(*run.MillisecondsToInterpreter);
            LauncherPeakKiB.push_back(static_cast<double>(*run.LauncherPeakKiB));
            InterpreterPeakKiB.push_back(static_cast<double>(*run.InterpreterPeakKiB));
        } else if (kind == RunKind::Relay) {
            RelayMs.push_back(run.MillisecondsToJava);
            RelayToInterpreterMs.push_back(*run.MillisecondsToInterpreter);
        } else {
            DirectMs.push_back(run.MillisecondsToJava);
            DirectToInterpreterMs.push_back(*run.MillisecondsToInterpreter);
        }
    }
};

// Runs one measurement and prints its line; a failed run is printed, and the caller counts it.
std::optional<RunMeasurement> RunOnce(const BenchSetup& setup, RunKind kind, const std::string& label) {
    const bool throughLauncher = kind == RunKind::ThroughLauncher;
    const bool floor = kind == RunKind::EmptyProgram;
    const std::string name = label + (throughLauncher              ? " launcher"
                                      : floor                      ? " empty   "
                                      : kind == RunKind::Relay     ? " relay   "
                                                                   : " direct  ");
    try {
        const RunMeasurement run = MeasureRun(setup, kind);
        std::string line = name + " " + Decimal(run.MillisecondsToJava, 1) + (floor ? " ms to its end" : " ms to java");
        if (run.MillisecondsToInterpreter) line += " (cmd created at " + Decimal(*run.MillisecondsToInterpreter, 1) + " ms)";
        if (throughLauncher) {
            line += "; peak working set: launcher " + std::to_string(*run.LauncherPeakKiB) + " KiB, its cmd " +
                    std::to_string(*run.InterpreterPeakKiB) + " KiB";
        }
        Print(line + "\n");
        return run;
    } catch (const std::exception& error) {
        Print(name + " FAILED: " + error.what() + "\n");
        return std::nullopt;
    }
}

void PrintResult(const char* name, const std::vector<double>& values, int decimals) {
    std::string line = "result ";
    line += name;
    line += ' ';
    line += std::to_string(values.size());
    if (!values.empty()) {
        const Spread spread = SpreadOf(values);
        for (const double value : {spread.Min, spread.Median, spread.Max}) {
            line += ' ';
            line += Decimal(value, decimals);
        }
    }
    line += '\n';
    Print(line);
}

int Bench(const BenchSetup& setup, int runs) {
    Print("launcher: " + Utf16ToUtf8(setup.Launcher) + "\nclass file: " + Utf16ToUtf8(setup.ClassFile) +
          "\ndirect: " + Utf16ToUtf8(classdrop::InterpreterCommandLine(setup.Interpreter, L"<script>")) + "\n");
    // The first start of cmd, its console and java in this Wine session loads their files from
    // disk; the first run of each kind is shown but kept out of the figures. Its failure counts.
    int failures = 0;
    for (const RunKind kind : {RunKind::ThroughLauncher, RunKind::Direct, RunKind::Relay, RunKind::EmptyProgram}) {
        failures += RunOnce(setup, kind, "warm-up (not counted)") ? 0 : 1;
    }
    Samples samples;
    // The three that start cmd take turns to go first, so that none always follows the same kind
    // of run (a console that has just closed, or the empty program).
    constexpr RunKind kOrders[3][4] = {
        {RunKind::ThroughLauncher, RunKind::Direct, RunKind::Relay, RunKind::EmptyProgram},
        {RunKind::Direct, RunKind::Relay, RunKind::ThroughLauncher, RunKind::EmptyProgram},
        {RunKind::Relay, RunKind::ThroughLauncher, RunKind::Direct, RunKind::EmptyProgram},
    };
    for (int run = 1; run <= runs; ++run) {
        const std::string label = "run " + std::to_string(run) + "/" + std::to_string(runs);
        for (const RunKind kind : kOrders[run % 3]) {
            const std::optional<RunMeasurement> measurement = RunOnce(setup, kind, label);
            if (measurement) {
                samples.Add(kind, *measurement);
            } else {
                ++failures;
            }
        }
    }
    DeleteFileW(setup.JavaLog.c_str());
    PrintResult("launcher_ms", samples.LauncherMs, 1);
    PrintResult("direct_ms", samples.DirectMs, 1);
    PrintResult("relay_ms", samples.RelayMs, 1);
    PrintResult("launcher_cmd_ms", samples.LauncherToInterpreterMs, 1);
    PrintResult("direct_cmd_ms", samples.DirectToInterpreterMs, 1);
    PrintResult("relay_cmd_ms", samples.RelayToInterpreterMs, 1);
    PrintResult("floor_ms", samples.FloorMs, 1);
    PrintResult("launcher_peak_kib", samples.LauncherPeakKiB, 0);
    PrintResult("interpreter_peak_kib", samples.InterpreterPeakKiB, 0);
    Print("result failed_runs " + std::to_string(failures) + "\n");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (const auto exitCode = classdrop::test_support::RerunDetachedWhenOnConsole()) {
        return *exitCode;
    }
    _setmode(_fileno(stdout), _O_BINARY);  // line ends exactly as printed, for the Unix side
    int runs = kDefaultRuns;
    int first = 1;
    if (argc >= 3 && std::wstring(argv[1]) == L"--runs") {
        wchar_t* end = nullptr;
        const long value = std::wcstol(argv[2], &end, 10);
        runs = *end == L'\0' && value > 0 && value <= 1000 ? static_cast<int>(value) : 0;
        first = 3;
    }
    if (runs == 0 || argc - first != 2) {
        Print("usage: bench_driver [--runs N] <launcher path> <class file path>   (N from 1 to 1000)\n");
        return 2;
    }
    try {
        return Bench(PrepareBench(argv[first], argv[first + 1]), runs);
    } catch (const std::exception& error) {
        Print(std::string("FAILED: ") + error.what() + "\n");
        return 1;
    }
}
