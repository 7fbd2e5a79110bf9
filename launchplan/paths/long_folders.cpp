#include "long_folders.h"

#include "ascii_text.h"

namespace classdrop {
namespace {

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
constexpr std::size_t kClassicPathLimit = 260;       // MAX_PATH
constexpr std::size_t kClassicNewFolderLimit = 248;  // MAX_PATH - 12: room for an 8.3 name

bool HasDrive(std::wstring_view path) {
    return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == L':' && path[2] == L'\\';
}

std::wstring LongFormFrom(std::wstring_view fullPath, std::size_t limit) {
    if (fullPath.size() < limit || fullPath.starts_with(kLongPathPrefix)) return std::wstring(fullPath);
    if (HasDrive(fullPath)) return std::wstring(kLongPathPrefix) + std::wstring(fullPath);
    if (fullPath.starts_with(L"\\\\")) return std::wstring(kLongUncPrefix) + std::wstring(fullPath.substr(2));
    return std::wstring(fullPath);
}

}  // namespace

std::wstring FileSystemPath(std::wstring_view fullPath) { return LongFormFrom(fullPath, kClassicPathLimit); }

std::wstring NewFolderPath(std::wstring_view fullPath) { return LongFormFrom(fullPath, kClassicNewFolderLimit); }

std::wstring WithoutLongPathPrefix(std::wstring_view path) {
    if (path.size() >= kLongUncPrefix.size() && EqualIgnoringAsciiCase(path.substr(0, kLongUncPrefix.size()), kLongUncPrefix)) {
        return L"\\\\" + std::wstring(path.substr(kLongUncPrefix.size()));
    }
    if (path.starts_with(kLongPathPrefix)) return std::wstring(path.substr(kLongPathPrefix.size()));
    return std::wstring(path);
}

bool FitsTheInterpreter(std::wstring_view folder) { return folder.size() <= kLongestInterpreterFolder; }

bool MayHoldShortNames(std::wstring_view path) { return path.find(L'~') != std::wstring_view::npos; }

}  // namespace classdrop
