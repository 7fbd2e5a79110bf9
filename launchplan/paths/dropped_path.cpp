#include "dropped_path.h"

#include "ascii_text.h"
#include "long_folders.h"

namespace classdrop {
namespace {

constexpr std::wstring_view kClassExtension = L".class";

}  // namespace

bool IsSafeForScript(std::wstring_view text) {
    for (wchar_t c : text) {
        if (c == L'"' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

LaunchTarget SplitClassPath(std::wstring_view path) {
    if (EndsWithIgnoringAsciiCase(path, kClassExtension)) path.remove_suffix(kClassExtension.size());
    const std::size_t slash = path.rfind(L'\\');
    if (slash == std::wstring_view::npos) return {L"", std::wstring(path)};
    return {std::wstring(path.substr(0, slash)), std::wstring(path.substr(slash + 1))};
}

std::wstring WorkingFolder(std::wstring_view directory) {
    if (directory.empty()) return L"\\";
    if (directory.size() == 2 && IsAsciiLetter(directory[0]) && directory[1] == L':') {
        return std::wstring(directory) + L'\\';
    }
    return std::wstring(directory);
}

// "\\?\UNC\server\share" is a share too; "\\?\C:\..." is not.
bool IsNetworkFolder(std::wstring_view folder) { return WithoutLongPathPrefix(folder).starts_with(L"\\\\"); }

}  // namespace classdrop
