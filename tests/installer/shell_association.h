// How the Windows shell finds the program that opens a file, read from the registry the way the
// shell reads it. Wine's own ShellExecuteExW reads only the machine's classes
// (HKLM\Software\Classes), not the user's (HKCU\Software\Classes) that Windows reads first, so a
// per-user association cannot be opened through it: the tests resolve it themselves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace classdrop::installer_tests {

// The ProgID a double click on a file with this extension opens: the user's choice in Explorer
// (UserChoice), else the extension's default value in the user's classes, else the machine's.
// Empty when none names one.
[[nodiscard]] std::wstring DefaultProgId(std::wstring_view extension);

// The command of the ProgID's default verb ("open" unless its shell key names another), from the
// user's classes before the machine's; empty when there is none.
[[nodiscard]] std::wstring OpenCommand(const std::wstring& progId);

// What a double click on a file with this extension runs, "%1" still in it; empty for nothing.
[[nodiscard]] std::wstring DoubleClickCommand(std::wstring_view extension);

// The ProgIDs the extension's "Open with" list offers: the value names of its OpenWithProgids key,
// the user's and the machine's.
[[nodiscard]] std::vector<std::wstring> OpenWithProgIds(std::wstring_view extension);

// A registered command with "%1" replaced by the file's path, as the shell starts it.
[[nodiscard]] std::wstring CommandForFile(std::wstring registered, const std::wstring& file);

}  // namespace classdrop::installer_tests
