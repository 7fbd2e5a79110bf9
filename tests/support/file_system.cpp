/*
 * File and folder helpers for the tests: the running program's path, creating, removing, writing,
 * reading and locking files, and path checks. Failures the tests cannot go on from throw
 * std::runtime_error through Fail, whose message names the action, the path and the error. Lookups
 * such as FileExists, FolderEntries and ReadUtf8File report absence through their result instead.
 * RemoveFolderTree walks the tree itself with FindFirstFileW so that long paths can use the "\\?\"
 * prefix.
 */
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

[[noreturn]] void Fail(const char* what, const std::wstring& path, const std::string& reason) {
    // Gives messages such as "cannot write file C:\t\a.txt: error 5".
    throw std::runtime_error(std::string(what) + " " + Utf16ToUtf8(path) + ": " + reason);
}

DWORD AttributesOf(const std::wstring& path) {
    return GetFileAttributesW(path.c_str());
}

}  // namespace

std::wstring RunningExePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            // Zero means failure, not an empty name; "this program" stands where a path would go.
            Fail("GetModuleFileNameW failed for", L"this program", std::to_string(GetLastError()));
        }
        // A full buffer means the name may have been cut short: grow and ask again.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        // Example: a 300-character path fills the 260-character buffer, so it grows to 520 and the
        // second call fits.
        path.resize(path.size() * 2);
    }
    return path;
}

std::wstring RunningExeFolder() {
    const std::wstring path = RunningExePath();
    // With no backslash, rfind gives npos and substr returns the whole path.
    return path.substr(0, path.rfind(L'\\'));
}

void MakeFolderTree(const std::wstring& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Fail("cannot create folder", folder, error.message());
    }
}

namespace {

// Removes the tree under `folder` (a "\\?\" path, so that paths of any length work); false with
// the error number in `error` when the file system refuses.
bool RemoveTree(const std::wstring& folder, DWORD& error) {
    WIN32_FIND_DATAW entry{};
    // When the listing cannot be opened, the loop is skipped and RemoveDirectoryW alone decides
    // the result.
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // The entries for the folder itself and its parent would recurse without end.
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                if (!RemoveTree(path, error)) {
                    // The search handle is closed on every exit from the loop.
                    FindClose(search);
                    return false;
                }
            } else {
                // Clears read-only and other attributes first, since DeleteFileW refuses a
                // read-only file.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (!DeleteFileW(path.c_str())) {
                    error = GetLastError();
                    FindClose(search);
                    return false;
                }
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    if (!RemoveDirectoryW(folder.c_str())) {
        error = GetLastError();
        return false;
    }
    return true;
}

}  // namespace

void RemoveFolderTree(const std::wstring& folder) {
    if (!FolderExists(folder)) {
        return;
    }
    // In the "\\?\" form a tree may hold paths longer than 260 characters, as some tests make.
    const bool onDrive = folder.size() > 2 && folder[1] == L':' && folder[2] == L'\\';
    DWORD error = 0;
    if (!RemoveTree(onDrive ? L"\\\\?\\" + folder : folder, error)) {
        Fail("cannot remove folder", folder, "error " + std::to_string(error));
    }
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    const UniqueHandle file = OwnHandle(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file || !WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
        || written != bytes.size()) {
        Fail("cannot write file", path, "error " + std::to_string(GetLastError()));
    }
}

std::string ReadFileBytes(const std::wstring& path) {
    const UniqueHandle file = OwnHandle(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    char chunk[64 * 1024];
    // The loop step appends each chunk after its read; a zero-byte read means end of file and
    // returns what was gathered.
    for (DWORD read = 0;; bytes.append(chunk, read)) {
        if (!file || !ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr)) {
            Fail("cannot read file", path, "error " + std::to_string(GetLastError()));
        }
        if (read == 0) return bytes;
    }
}

UniqueHandle OpenWithoutSharing(const std::wstring& path) {
    UniqueHandle file = OwnHandle(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        Fail("cannot open file", path, "error " + std::to_string(GetLastError()));
    }
    return file;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = AttributesOf(path);
    // INVALID_FILE_ATTRIBUTES covers a missing path and one that cannot be queried, so both read
    // as false.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool SamePath(std::wstring_view left, std::wstring_view right) {
    std::wstring a(left);
    std::wstring b(right);
    // Only separators change, so "a\.\b" and "a\b" still differ, as do relative and full forms.
    std::replace(a.begin(), a.end(), L'/', L'\\');
    std::replace(b.begin(), b.end(), L'/', L'\\');
    return CompareStringOrdinal(
               a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE)
        == CSTR_EQUAL;
}

std::vector<std::wstring> FolderEntries(const std::wstring& folder) {
    std::vector<std::wstring> names;
    std::error_code error;
    // The error_code overload does not throw: a missing folder leaves the loop with nothing to
    // visit.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().wstring());
    }
    return names;
}

std::optional<std::wstring> ReadUtf8File(const std::wstring& path) {
    // Shared for writing and deleting too: the file may belong to a program that is still running.
    const UniqueHandle file = OwnHandle(CreateFileW(path.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // Stops at end of file or at a read error; whatever was read so far is decoded either way.
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    return Utf8ToUtf16(bytes);
}

}  // namespace classdrop::test_support
