/*
 * Creates a uniquely named work folder under the user's temporary folder and, on destruction,
 * deletes the files directly inside it and then the folder itself. WriteNewFile writes one buffer
 * as the entire content of a file that must not already exist.
 */
#include "temporary_folder.h"

#include "bridge_error.h"
#include "unique_handle.h"

#include <windows.h>

namespace {

std::wstring TemporaryRoot() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // Zero means the call failed. A length above MAX_PATH is the size the path would need, so the
    // buffer was too small and holds no usable path.
    if (length == 0 || length > MAX_PATH) {
        throw BridgeError::FromSystem(L"could not find the temporary folder", L"%TEMP%", GetLastError());
    }
    return std::wstring(buffer, length);  // ends with a backslash
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    const std::wstring root = TemporaryRoot();
    const std::wstring stem = root + L"classdrop-java-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    // The process id alone is not unique: a folder left behind by a killed bridge may carry it.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        // Adding the attempt number gives each retry a different name even when the tick count has
        // not moved: tick 5000 tries ...-5000, then ...-5001.
        const std::wstring candidate = stem + std::to_wstring(GetTickCount64() + attempt);
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            path = candidate;
            return;
        }
        // Only a name clash is retried, and any other error ends the search at once.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            throw BridgeError::FromSystem(L"could not create the work folder", candidate, GetLastError());
        }
    }
    throw BridgeError::FromSystem(L"could not create a new work folder in", root, ERROR_ALREADY_EXISTS);
}

TemporaryFolder::~TemporaryFolder() {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Only files are deleted, and every failure is ignored. If the folder holds a
            // subfolder, RemoveDirectoryW below fails and the folder stays.
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                DeleteFileW((path + L"\\" + entry.cFileName).c_str());
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

void WriteNewFile(const std::wstring& path, std::string_view bytes) {
    // CREATE_NEW fails when the file exists, and share mode 0 keeps anyone else from opening it
    // while it is written.
    const UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        throw BridgeError::FromSystem(L"could not create", path, GetLastError());
    }
    DWORD written = 0;
    // A short write counts as a failure, just as a false return does.
    if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
        || written != bytes.size()) {
        throw BridgeError::FromSystem(L"could not write", path, GetLastError());
    }
}
