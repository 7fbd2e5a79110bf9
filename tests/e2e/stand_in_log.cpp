#include "stand_in_log.h"

#include "file_system.h"

#include <string_view>

namespace classdrop::e2e {
namespace {

std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::wstring_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

}  // namespace

std::vector<StandInRun> ReadStandInRuns(const std::wstring& logPath) {
    std::vector<StandInRun> runs;
    const auto log = test_support::ReadUtf8File(logPath);
    if (!log) {
        return runs;
    }
    for (const auto& line : Split(*log, L'\n')) {
        if (line.empty()) {
            continue;   // after the last record's line feed
        }
        auto fields = Split(line, L'\t');
        runs.push_back({fields.front(), std::vector<std::wstring>(fields.begin() + 1, fields.end())});
    }
    return runs;
}

}  // namespace classdrop::e2e
