#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop::test_support {

// Full path of the running executable, and its folder (without a trailing backslash).
[[nodiscard]] std::wstring running_exe_path();
[[nodiscard]] std::wstring running_exe_folder();

// Throw std::runtime_error naming the path when the file system refuses.
void make_folder_tree(const std::wstring& folder);
void remove_folder_tree(const std::wstring& folder);
void write_file(const std::wstring& path, const std::string& bytes);

[[nodiscard]] bool file_exists(const std::wstring& path);   // a file, not a folder
[[nodiscard]] bool folder_exists(const std::wstring& path);

// Whether two paths are written the same way as Windows reads them: case aside, '/' read as '\\'.
[[nodiscard]] bool same_path(std::wstring_view left, std::wstring_view right);

// Names of the entries in `folder` (no "." or ".."); empty when the folder is missing.
[[nodiscard]] std::vector<std::wstring> folder_entries(const std::wstring& folder);

// The whole file decoded from UTF-8; nullopt when it cannot be opened.
[[nodiscard]] std::optional<std::wstring> read_utf8_file(const std::wstring& path);

} // namespace classdrop::test_support
