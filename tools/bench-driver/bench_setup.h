#pragma once

#include "environment_block.h"
#include "dropped_path.h"
#include "java_launch.h"
#include "script_name.h"

#include <string>

namespace classdrop::bench {

// What every run of the benchmark shares.
struct BenchSetup {
    std::wstring Launcher;      // classdrop.exe, as given
    std::wstring ClassFile;     // the dropped file, as given
    LaunchTarget Target;        // the folder and class name the launcher takes from it
    std::wstring TempFolder;    // where launch scripts go: TEMP, else the system's temporary folder
    std::wstring Interpreter;   // the cmd.exe the launcher starts, by full path
    std::wstring Java;          // the benchmark's java.exe, by full path
    std::wstring EmptyProgram;  // the program that does nothing, for the floor
    std::wstring Relay;         // the program that only starts cmd on a script, as the launcher does
    std::wstring JavaLog;       // where the benchmark's java.exe records its starts
    std::wstring JavaEvent;     // the event it sets once it has
    // For every started process: the benchmark's java.exe first on PATH, the log's and event's names.
    test_support::EnvironmentOverrides Environment;
};

// The launch the launcher plans for the class: for the direct runs, which skip the launcher.
[[nodiscard]] JavaLaunch DirectLaunch(const BenchSetup& setup);

// Throws std::runtime_error when the benchmark's java.exe is missing beside the driver.
[[nodiscard]] BenchSetup PrepareBench(const std::wstring& launcher, const std::wstring& classFile);

}  // namespace classdrop::bench
