#include "java_start_record.h"

#include "file_system.h"
#include "text_encoding.h"

#include <cwchar>
#include <stdexcept>
#include <string_view>

namespace classdrop::bench {
namespace {

std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring> parts;
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find(separator, begin);
        parts.emplace_back(text.substr(begin, end - begin));
        if (end == std::wstring_view::npos) {
            return parts;
        }
        begin = end + 1;
    }
}

JavaStart ParseJavaStart(const std::wstring& line) {
    std::vector<std::wstring> fields = Split(line, L'\t');
    wchar_t* end = nullptr;
    const long long ticks = fields.size() >= 2 ? std::wcstoll(fields[0].c_str(), &end, 10) : 0;
    if (end == nullptr || end == fields[0].c_str() || *end != L'\0') {
        throw std::runtime_error("not a java start record: " + test_support::Utf16ToUtf8(line));
    }
    return {ticks, fields[1], std::vector<std::wstring>(fields.begin() + 2, fields.end())};
}

}  // namespace

std::string FormatJavaStart(const JavaStart& start) {
    std::wstring line = std::to_wstring(start.Ticks) + L'\t' + start.Folder;
    for (const std::wstring& argument : start.Arguments) {
        line += L'\t';
        line += argument;
    }
    line += L'\n';
    return test_support::Utf16ToUtf8(line);
}

std::optional<std::vector<JavaStart>> ReadJavaStarts(const std::wstring& logPath) {
    const std::optional<std::wstring> log = test_support::ReadUtf8File(logPath);
    if (!log) {
        return std::nullopt;
    }
    std::vector<JavaStart> starts;
    for (const std::wstring& line : Split(*log, L'\n')) {
        if (!line.empty()) {  // the empty piece after the last line feed
            starts.push_back(ParseJavaStart(line));
        }
    }
    return starts;
}

}  // namespace classdrop::bench
