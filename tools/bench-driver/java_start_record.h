#pragma once

#include <optional>
#include <string>
#include <vector>

namespace classdrop::bench {

// What the benchmark's java.exe notes when it starts. One line of UTF-8 per start:
//     <performance counter> TAB <current folder> TAB <argument 1> TAB ... LF
struct JavaStart {
    long long Ticks = 0;
    std::wstring Folder;
    std::vector<std::wstring> Arguments;  // its own name left out
};

// The environment variable that names the log file.
inline constexpr wchar_t kJavaStartLogVariable[] = L"CLASSDROP_BENCH_JAVA_LOG";
// The environment variable that names the event java.exe sets once its start is in the log: the
// driver blocks on it instead of polling, so it does nothing while a run is being timed.
inline constexpr wchar_t kJavaStartEventVariable[] = L"CLASSDROP_BENCH_JAVA_EVENT";

[[nodiscard]] std::string FormatJavaStart(const JavaStart& start);

// The starts recorded in the log, oldest first; nullopt when there is no log. Throws
// std::runtime_error for a line that is not a record (a torn or foreign write).
[[nodiscard]] std::optional<std::vector<JavaStart>> ReadJavaStarts(const std::wstring& logPath);

}  // namespace classdrop::bench
