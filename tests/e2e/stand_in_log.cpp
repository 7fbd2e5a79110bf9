#include "stand_in_log.h"

#include "file_system.h"

#include <string_view>

namespace classdrop::e2e {
namespace {

std::vector<std::wstring> split(std::wstring_view text, wchar_t separator)
{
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

} // namespace

std::vector<StandInRun> read_stand_in_runs(const std::wstring& log_path)
{
    std::vector<StandInRun> runs;
    const auto log = test_support::read_utf8_file(log_path);
    if (!log) {
        return runs;
    }
    for (const auto& line : split(*log, L'\n')) {
        if (line.empty()) {
            continue;   // after the last record's line feed
        }
        auto fields = split(line, L'\t');
        runs.push_back({fields.front(), std::vector<std::wstring>(fields.begin() + 1, fields.end())});
    }
    return runs;
}

} // namespace classdrop::e2e
