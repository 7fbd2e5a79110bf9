#include "launch_plan.h"

namespace classdrop {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view TrimBlanks(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::wstring ArgumentText(std::wstring_view commandLine) {
    std::size_t end = 0;
    if (!commandLine.empty() && commandLine.front() == L'"') {
        end = commandLine.find(L'"', 1);
        end = end == std::wstring_view::npos ? commandLine.size() : end + 1;
    } else {
        while (end < commandLine.size() && !IsBlank(commandLine[end])) ++end;
    }
    return std::wstring(TrimBlanks(commandLine.substr(end)));
}

std::wstring UnquoteArgument(std::wstring_view text) {
    if (text.empty() || text.back() != L'"') return std::wstring(text);
    if (text.size() < 2) return {};
    return std::wstring(text.substr(1, text.size() - 2));
}

}  // namespace classdrop
