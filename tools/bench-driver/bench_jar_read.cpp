// bench_jar_read <jar path> [repeats]
//
// Times what the launcher reads of a dropped jar (the end of the file, its central directory, the
// manifest and the main class's first bytes) through the launcher's own Win32 file reading, and
// prints one "result jar_read_ms <count> <min> <median> <max>" line for tools/bench, after the
// jar's main class and how many bytes were read of how many.
#include "jar_reader.h"
#include "performance_clock.h"
#include "run_statistics.h"
#include "win32_file.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Counts the bytes read, to show how little of the jar that is.
class CountingFile final : public classdrop::RandomAccessFile {
public:
    explicit CountingFile(classdrop::RandomAccessFile& file) : inner(file) {}
    std::uint64_t Size() override { return inner.Size(); }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
        read += into.size();
        return inner.ReadAt(offset, into);
    }
    std::uint64_t read = 0;

private:
    classdrop::RandomAccessFile& inner;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::printf("usage: bench_jar_read <jar path> [repeats]\n");
        return 2;
    }
    const int repeats = argc > 2 ? std::max(1, static_cast<int>(std::wcstol(argv[2], nullptr, 10))) : 21;
    std::vector<double> milliseconds;
    classdrop::JarMainClass jar;
    std::uint64_t read = 0;
    std::uint64_t size = 0;
    for (int i = 0; i < repeats; ++i) {
        // Opening the file is part of what the launcher does for each dropped jar.
        const long long start = classdrop::bench::PerformanceTicks();
        const std::unique_ptr<classdrop::Win32File> file = classdrop::Win32File::Open(argv[1]);
        if (!file) {
            std::printf("FAILED: cannot open the jar\n");
            return 1;
        }
        CountingFile counting(*file);
        jar = classdrop::ReadJarMainClass(counting);
        milliseconds.push_back(classdrop::bench::TicksToMilliseconds(classdrop::bench::PerformanceTicks() - start));
        read = counting.read;
        size = counting.Size();
    }
    if (jar.Problem != classdrop::JarProblem::None || !jar.Version) {
        std::printf("FAILED: the jar's main class was not read\n");
        return 1;
    }
    const classdrop::bench::Spread spread = classdrop::bench::SpreadOf(milliseconds);
    std::printf("main class %s, class file version %u; read %llu of %llu bytes\n", jar.MainClass.c_str(),
                static_cast<unsigned>(jar.Version->Major), static_cast<unsigned long long>(read),
                static_cast<unsigned long long>(size));
    std::printf("result jar_read_ms %zu %.3f %.3f %.3f\n", milliseconds.size(), spread.Min, spread.Median, spread.Max);
    return 0;
}
