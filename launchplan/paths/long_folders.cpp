#include "long_folders.h"

#include "ascii_text.h"

namespace classdrop {
namespace {

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
constexpr std::size_t kClassicPathLimit = 260;

bool HasDrive(std::wstring_view path) {
    return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == L':' && path[2] == L'\\';
}

}  // namespace

std::wstring FileSystemPath(std::wstring_view fullPath) {
    if (fullPath.size() < kClassicPathLimit || fullPath.starts_with(kLongPathPrefix)) return std::wstring(fullPath);
    if (HasDrive(fullPath)) return std::wstring(kLongPathPrefix) + std::wstring(fullPath);
    if (fullPath.starts_with(L"\\\\")) return std::wstring(kLongUncPrefix) + std::wstring(fullPath.substr(2));
    return std::wstring(fullPath);
}

std::wstring WithoutLongPathPrefix(std::wstring_view path) {
    if (path.size() >= kLongUncPrefix.size() && EqualIgnoringAsciiCase(path.substr(0, kLongUncPrefix.size()), kLongUncPrefix)) {
        return L"\\\\" + std::wstring(path.substr(kLongUncPrefix.size()));
    }
    if (path.starts_with(kLongPathPrefix)) return std::wstring(path.substr(kLongPathPrefix.size()));
    return std::wstring(path);
}

bool FitsTheInterpreter(std::wstring_view folder) { return folder.size() <= kLongestInterpreterFolder; }

}  // namespace classdrop
