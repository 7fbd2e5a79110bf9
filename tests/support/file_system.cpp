#include "file_system.h"

#include "text_encoding.h"
#include "unique_handle.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace classdrop::test_support {
namespace {

[[noreturn]] void fail(const char* what, const std::wstring& path, const std::string& reason)
{
    throw std::runtime_error(std::string(what) + " " + utf16_to_utf8(path) + ": " + reason);
}

DWORD attributes_of(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str());
}

} // namespace

std::wstring running_exe_path()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            fail("GetModuleFileNameW failed for", L"this program", std::to_string(GetLastError()));
        }
        // A full buffer means the name may have been cut short: grow and ask again.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path;
}

std::wstring running_exe_folder()
{
    const std::wstring path = running_exe_path();
    return path.substr(0, path.rfind(L'\\'));
}

void make_folder_tree(const std::wstring& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        fail("cannot create folder", folder, error.message());
    }
}

void remove_folder_tree(const std::wstring& folder)
{
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error) {
        fail("cannot remove folder", folder, error.message());
    }
}

void write_file(const std::wstring& path, const std::string& bytes)
{
    const UniqueHandle file = own_handle(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file || !WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
        || written != bytes.size()) {
        fail("cannot write file", path, "error " + std::to_string(GetLastError()));
    }
}

bool file_exists(const std::wstring& path)
{
    const DWORD attributes = attributes_of(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool folder_exists(const std::wstring& path)
{
    const DWORD attributes = attributes_of(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool same_path(std::wstring_view left, std::wstring_view right)
{
    std::wstring a(left);
    std::wstring b(right);
    std::replace(a.begin(), a.end(), L'/', L'\\');
    std::replace(b.begin(), b.end(), L'/', L'\\');
    return CompareStringOrdinal(
               a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE)
        == CSTR_EQUAL;
}

std::vector<std::wstring> folder_entries(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().wstring());
    }
    return names;
}

std::optional<std::wstring> read_utf8_file(const std::wstring& path)
{
    // Shared for writing and deleting too: the file may belong to a program that is still running.
    const UniqueHandle file = own_handle(CreateFileW(path.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    return utf8_to_utf16(bytes);
}

} // namespace classdrop::test_support
