#pragma once

#include <string>

namespace classdrop::installer_tests {

// Where the shell keeps a user's things, as the installer finds them (no trailing backslash).
[[nodiscard]] std::wstring DesktopFolder();
[[nodiscard]] std::wstring SendToFolder();
[[nodiscard]] std::wstring LocalAppDataFolder();
[[nodiscard]] std::wstring TempFolder();

// What a shortcut (.lnk) starts: its target's full path and its arguments.
struct ShortcutTarget {
    std::wstring Path;
    std::wstring Arguments;
};

// Throws std::runtime_error when the shortcut cannot be loaded.
[[nodiscard]] ShortcutTarget ReadShortcut(const std::wstring& linkPath);

}  // namespace classdrop::installer_tests
