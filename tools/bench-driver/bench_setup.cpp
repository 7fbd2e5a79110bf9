#include "bench_setup.h"

#include "java_start_record.h"

#include "file_system.h"
#include "interpreter_command.h"
#include "launcher/win32/filled_buffer.h"
#include "text_encoding.h"

#include <windows.h>

#include <stdexcept>

namespace classdrop::bench {

BenchSetup PrepareBench(const std::wstring& launcher, const std::wstring& classFile) {
    // In a bin folder beside a release file, as a JDK has it: the launcher reads the release and
    // runs it, which is the common case the benchmark measures.
    const std::wstring javaFolder = test_support::RunningExeFolder() + L"\\bench-java\\bin";
    if (!test_support::FileExists(javaFolder + L"\\java.exe")) {
        throw std::runtime_error("the benchmark's java.exe is missing: " +
                                 test_support::Utf16ToUtf8(javaFolder + L"\\java.exe"));
    }
    BenchSetup setup;
    setup.Launcher = launcher;
    setup.ClassFile = classFile;
    // The launcher's own steps, through the same functions of the plan.
    setup.Target = SplitClassPath(FilledBuffer([&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(classFile.c_str(), size, buffer, nullptr);
    }));
    setup.TempFolder = test_support::EnvironmentVariable(L"TEMP");
    if (setup.TempFolder.empty()) {
        setup.TempFolder = FilledBuffer([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
    }
    // Both the driver and the launcher it measures are x86_64 programs: no WOW64 redirection.
    const std::wstring windowsFolder =
        FilledBuffer([](wchar_t* buffer, DWORD size) { return GetSystemWindowsDirectoryW(buffer, size); });
    setup.Interpreter = InterpreterPath(windowsFolder, false);
    const wchar_t* separator = setup.TempFolder.ends_with(L'\\') ? L"" : L"\\";
    setup.Java = javaFolder + L"\\java.exe";
    setup.EmptyProgram = test_support::RunningExeFolder() + L"\\bench_empty.exe";
    if (!test_support::FileExists(setup.EmptyProgram)) {
        throw std::runtime_error("the empty program is missing: " + test_support::Utf16ToUtf8(setup.EmptyProgram));
    }
    setup.Relay = test_support::RunningExeFolder() + L"\\bench_relay.exe";
    if (!test_support::FileExists(setup.Relay)) {
        throw std::runtime_error("the relay program is missing: " + test_support::Utf16ToUtf8(setup.Relay));
    }
    setup.JavaLog =
        setup.TempFolder + separator + L"classdrop-bench-" + std::to_wstring(GetCurrentProcessId()) + L".log";
    setup.JavaEvent = L"ClassDropBench-" + std::to_wstring(GetCurrentProcessId()) + L"-JavaStarted";
    setup.Environment = {
        {L"PATH", javaFolder + L";" + test_support::EnvironmentVariable(L"PATH")},
        {kJavaStartLogVariable, setup.JavaLog},
        {kJavaStartEventVariable, setup.JavaEvent},
    };
    return setup;
}

JavaLaunch DirectLaunch(const BenchSetup& setup) {
    JavaLaunch launch = PlanJavaLaunch(setup.Target, DroppedFileKind::Other, L"");
    launch.JavaProgram = setup.Java;
    return launch;
}

}  // namespace classdrop::bench
