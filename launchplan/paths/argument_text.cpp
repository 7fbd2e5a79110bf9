#include "argument_text.h"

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

std::vector<std::wstring> SplitArguments(std::wstring_view text) {
    std::vector<std::wstring> arguments;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        if (at == text.size()) return arguments;
        std::wstring argument;
        bool quoted = false;
        while (at < text.size() && (quoted || !IsBlank(text[at]))) {
            std::size_t backslashes = 0;
            while (at < text.size() && text[at] == L'\\') ++backslashes, ++at;
            if (at == text.size() || text[at] != L'"') {
                argument.append(backslashes, L'\\');
                if (at < text.size() && (quoted || !IsBlank(text[at]))) argument += text[at++];
                continue;
            }
            // Backslashes escape only a quote: each pair gives one, an odd one makes the quote literal.
            argument.append(backslashes / 2, L'\\');
            if (backslashes % 2 == 1) {
                argument += L'"';
            } else if (quoted && at + 1 < text.size() && text[at + 1] == L'"') {
                argument += L'"';  // "" inside quotes stands for one quote
                ++at;
            } else {
                quoted = !quoted;
            }
            ++at;
        }
        arguments.push_back(std::move(argument));
    }
}

}  // namespace classdrop
