// The launcher's command line: the text after the program's own name, one dropped path in it, or
// several.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace classdrop {

// The process's command line after the program's own name, with blanks and tabs around it
// removed. The name ends at its closing quote when it starts with one, else at the first blank
// or tab: the rule the C runtime and CommandLineToArgvW use for the program name.
std::wstring ArgumentText(std::wstring_view commandLine);

// Removes the enclosing quotes that the shell puts around a path with blanks: when the text ends
// with a double quote, its first and last characters go. A lone quote gives an empty path.
std::wstring UnquoteArgument(std::wstring_view text);

// The arguments in `text` by the rules of the C runtime and CommandLineToArgvW: blanks and tabs
// outside double quotes separate them, the quotes themselves go, a backslash escapes only a quote.
// The shell hands several dropped files over this way, each path with blanks in quotes.
std::vector<std::wstring> SplitArguments(std::wstring_view text);

}  // namespace classdrop
