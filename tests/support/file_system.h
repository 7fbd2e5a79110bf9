#pragma once

#include "unique_handle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop::test_support {

// Full path of the running executable, and its folder (without a trailing backslash).
[[nodiscard]] std::wstring RunningExePath();
[[nodiscard]] std::wstring RunningExeFolder();

// Throw std::runtime_error naming the path when the file system refuses.
void MakeFolderTree(const std::wstring& folder);
void RemoveFolderTree(const std::wstring& folder);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
[[nodiscard]] std::string ReadFileBytes(const std::wstring& path);

// Opens the file for reading and shares it with no one, as a program that locks its file does:
// nobody else can open it while the handle lives. Throws when it cannot be opened.
[[nodiscard]] UniqueHandle OpenWithoutSharing(const std::wstring& path);

[[nodiscard]] bool FileExists(const std::wstring& path);   // a file, not a folder
[[nodiscard]] bool FolderExists(const std::wstring& path);

// Whether two paths are written the same way as Windows reads them: case aside, '/' read as '\\'.
[[nodiscard]] bool SamePath(std::wstring_view left, std::wstring_view right);

// Names of the entries in `folder` (no "." or ".."); empty when the folder is missing.
[[nodiscard]] std::vector<std::wstring> FolderEntries(const std::wstring& folder);

// The whole file decoded from UTF-8; nullopt when it cannot be opened.
[[nodiscard]] std::optional<std::wstring> ReadUtf8File(const std::wstring& path);

}  // namespace classdrop::test_support
