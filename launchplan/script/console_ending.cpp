#include "console_ending.h"

namespace classdrop {
namespace {

std::wstring Is(std::wstring_view code) { return L"\"%errorlevel%\"==\"" + std::wstring(code) + L"\""; }

}  // namespace

std::vector<std::wstring> ExitCodeLines() {
    return {
        L"@if " + Is(kControlCExitCode) + L" echo The command above was stopped by Ctrl+C or Ctrl+Break: exit code " +
            std::wstring(kControlCExitCode) + L", 0xC000013A.",
        L"@if " + Is(kJavaInterruptedExitCode) + L" echo The command above ended with exit code " +
            std::wstring(kJavaInterruptedExitCode) + L", which Java gives when Ctrl+C stops the program.",
        // A failed change to the folder sets the exit code too, so the text names no program.
        L"@if not " + Is(L"0") + L" if not " + Is(kControlCExitCode) + L" if not " + Is(kJavaInterruptedExitCode) +
            L" echo The command above ended with exit code %errorlevel%.",
    };
}

std::vector<std::wstring> ClosedAfterThePause(std::vector<std::wstring> lines) {
    lines.push_back(L"@exit");
    return lines;
}

}  // namespace classdrop
