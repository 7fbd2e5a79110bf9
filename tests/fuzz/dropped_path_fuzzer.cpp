// The argument text through ArgumentText, UnquoteArgument and SplitClassPath: whatever the text,
// the folder and class name put back together give the path again. And SplitArguments: the
// arguments it finds, quoted again by the rules, split into the same arguments.
#include <cstdlib>

#include "fuzz_input.h"
#include "argument_text.h"
#include "dropped_path.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

bool EqualsIgnoringAsciiCase(std::wstring_view text, std::wstring_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i] >= L'a' && text[i] <= L'z' ? static_cast<wchar_t>(text[i] - 32) : text[i];
        if (c != upper[i]) return false;
    }
    return true;
}

// An argument as a program quotes it for the C runtime's rules: in quotes, with the backslashes
// before a quote (or before the closing quote) doubled and the quote escaped.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L'"';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace classdrop;
    const std::wstring commandLine = fuzz::CodeUnits(data, size);

    // The argument is a piece of the command line with no blank or tab at either end.
    const std::wstring argument = ArgumentText(commandLine);
    Require(commandLine.find(argument) != std::wstring::npos);
    Require(argument.empty() || (!IsBlank(argument.front()) && !IsBlank(argument.back())));

    // Unquoting removes the first and last character exactly when the text ends with a quote.
    const std::wstring path = UnquoteArgument(argument);
    if (!argument.empty() && argument.back() == L'"') {
        Require(path == (argument.size() >= 2 ? argument.substr(1, argument.size() - 2) : L""));
    } else {
        Require(path == argument);
    }

    // Folder, backslash, name and the removed extension give back the path.
    const LaunchTarget target = SplitClassPath(path);
    const bool extensionRemoved = path.size() >= 6 && EqualsIgnoringAsciiCase(path.substr(path.size() - 6), L".CLASS");
    const std::wstring extension = extensionRemoved ? path.substr(path.size() - 6) : L"";
    Require(target.ClassName.find(L'\\') == std::wstring::npos);
    if (target.Directory.empty() && (path.empty() || path.front() != L'\\')) {
        Require(target.ClassName + extension == path);
    } else {
        Require(target.Directory + L'\\' + target.ClassName + extension == path);
    }

    const std::vector<std::wstring> arguments = SplitArguments(argument);
    std::wstring requoted;
    for (const std::wstring& each : arguments) requoted += Quoted(each) + L' ';
    Require(SplitArguments(requoted) == arguments);
    return 0;
}
