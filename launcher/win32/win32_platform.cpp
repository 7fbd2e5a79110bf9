#include "win32_platform.h"

#include <windows.h>

#include "filled_buffer.h"
#include "system_error.h"
#include "unique_handle.h"

namespace classdrop {

std::wstring Win32Platform::CommandLine() { return GetCommandLineW(); }

void Win32Platform::ShowError(const std::wstring& text) {
    MessageBoxW(nullptr, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
}

bool Win32Platform::ProbeClassFile(const std::wstring& path) {
    // A folder fails here too: opening one needs FILE_FLAG_BACKUP_SEMANTICS.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    return CloseHandle(file) != FALSE;
}

std::optional<std::vector<std::uint8_t>> Win32Platform::ReadClassFile(const std::wstring& path) {
    // Real class files are kilobytes; the name sits near the start, after the constant pool.
    constexpr DWORD kMostBytes = 16 * 1024 * 1024;
    UniqueHandle file = AdoptFileHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[64 * 1024];
    while (bytes.size() < kMostBytes) {
        DWORD read = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr)) return std::nullopt;
        if (read == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
    return bytes;
}

std::wstring Win32Platform::FullPath(const std::wstring& path) {
    std::wstring full = FilledBuffer(
        [&](wchar_t* buffer, DWORD size) { return GetFullPathNameW(path.c_str(), size, buffer, nullptr); });
    return full.empty() ? path : full;
}

std::wstring Win32Platform::TempValue() {
    return FilledBuffer([](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(L"TEMP", buffer, size); });
}

std::wstring Win32Platform::SystemTempFolder() {
    return FilledBuffer([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
}

std::uint32_t Win32Platform::ProcessId() { return GetCurrentProcessId(); }

std::wstring Win32Platform::WindowsFolder() {
#ifdef CLASSDROP_TEST_SEAMS
    // Test builds only: lets a test point the launcher at a Windows folder without cmd.exe, to
    // see how it reports an interpreter that cannot be started. The product has no such switch.
    const std::wstring substitute = FilledBuffer(
        [](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(L"CLASSDROP_TEST_WINDOWS_FOLDER", buffer, size); });
    if (!substitute.empty()) return substitute;
#endif
    return FilledBuffer([](wchar_t* buffer, DWORD size) { return GetSystemWindowsDirectoryW(buffer, size); });
}

bool Win32Platform::RunsUnderWow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

Outcome Win32Platform::WriteScript(const std::wstring& path, const std::string& bytes) {
    UniqueHandle file = AdoptFileHandle(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return LastSystemError();
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return LastSystemError();
    }
    if (written != bytes.size()) return SystemError{ERROR_WRITE_FAULT, L"The file was written only in part."};
    if (!CloseHandle(file.release())) return LastSystemError();
    return std::nullopt;
}

Outcome Win32Platform::RunInterpreter(const std::wstring& interpreterPath, const std::wstring& commandLine,
                                      const std::vector<EnvironmentEntry>& environment) {
    // The interpreter inherits this process's environment, so the variables are set here.
    for (const EnvironmentEntry& entry : environment) {
        if (!SetEnvironmentVariableW(entry.Name.c_str(), entry.Value.c_str())) return LastSystemError();
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    std::wstring mutableCommandLine = commandLine;  // CreateProcessW may write into it
    // The application name is given as well, so no search path is consulted for cmd.exe. A
    // GUI-subsystem parent has no console to share: cmd needs a new one, or pause returns at once.
    if (!CreateProcessW(interpreterPath.c_str(), mutableCommandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process)) {
        return LastSystemError();
    }
    UniqueHandle processHandle(process.hProcess);
    UniqueHandle threadHandle(process.hThread);
    threadHandle.reset();
    // Waiting on the handle CreateProcessW returned, not on one reopened by process id, which
    // could by then belong to another process.
    WaitForSingleObject(processHandle.get(), INFINITE);
    return std::nullopt;
}

Outcome Win32Platform::DeleteScript(const std::wstring& path) {
    if (!DeleteFileW(path.c_str())) return LastSystemError();
    return std::nullopt;
}

}  // namespace classdrop
