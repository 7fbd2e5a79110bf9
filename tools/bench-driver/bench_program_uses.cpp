// bench_program_uses <folder> <binary name> [repeats]
//
// Times what the launcher reads to learn what a dropped class uses: the class, the program's own
// classes it leads to under <folder> (its package root), and the names in the jars beside it,
// through the launcher's own Win32 platform. Prints what was found, then one
// "result uses_ms <count> <min> <median> <max>" line for tools/bench.
#include "find_program_uses.h"
#include "performance_clock.h"
#include "run_statistics.h"
#include "win32_platform.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::printf("usage: bench_program_uses <folder> <binary name> [repeats]\n");
        return 2;
    }
    const std::wstring root = argv[1];
    const std::wstring binaryName = argv[2];
    const int repeats = argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 21;
    std::wstring classPath = binaryName;
    std::replace(classPath.begin(), classPath.end(), L'/', L'\\');
    classdrop::Win32Platform platform;
    std::vector<double> milliseconds;
    classdrop::ProgramUses uses;
    for (int i = 0; i < repeats; ++i) {
        // Reading the dropped class is part of what the launcher does for it.
        const long long start = classdrop::bench::PerformanceTicks();
        const auto bytes = platform.ReadClassFile(root + L"\\" + classPath + L".class");
        if (!bytes) {
            std::printf("FAILED: cannot read the class\n");
            return 1;
        }
        uses = classdrop::FindClassUses(platform, root, binaryName, *bytes);
        milliseconds.push_back(classdrop::bench::TicksToMilliseconds(classdrop::bench::PerformanceTicks() - start));
    }
    std::printf("%zu classes of its own read, %zu jars on the class path, %zu classes found nowhere%s\n", uses.ClassesRead,
                uses.Jars.size(), uses.Missing.size(), uses.PastBound ? ", past the bound" : "");
    const classdrop::bench::Spread spread = classdrop::bench::SpreadOf(milliseconds);
    std::printf("result uses_ms %zu %.3f %.3f %.3f\n", milliseconds.size(), spread.Min, spread.Median, spread.Max);
    return 0;
}
