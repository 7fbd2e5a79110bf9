#include "win32_platform.h"

#include <windows.h>
// RtlGenRandom (SystemFunction036 of advapi32): the system's random number generator.
#include <ntsecapi.h>

#include "filled_buffer.h"
#include "long_folders.h"
#include "registry_reading.h"
#include "scoped_environment.h"
#include "system_error.h"
#include "unique_handle.h"
#include "win32_file.h"

namespace classdrop {
namespace {

// A 32-bit process on 64-bit Windows sees SysWOW64 where System32 is named; the native cmd that
// runs java does not. While this lives, the thread looks where cmd will look.
class NativeFileSystemView {
public:
    explicit NativeFileSystemView(bool underWow64) : off(underWow64 && Wow64DisableWow64FsRedirection(&state)) {}
    NativeFileSystemView(const NativeFileSystemView&) = delete;
    NativeFileSystemView& operator=(const NativeFileSystemView&) = delete;
    ~NativeFileSystemView() {
        if (off) Wow64RevertWow64FsRedirection(state);
    }

private:
    PVOID state = nullptr;
    bool off;
};

}  // namespace

std::wstring Win32Platform::CommandLine() { return GetCommandLineW(); }

void Win32Platform::ShowError(const std::wstring& text) {
    // user32 is loaded only here, for the box: every process that imports it pays for setting it up
    // at start (about 9 ms under Wine), and a launch that goes well shows nothing.
    using MessageBoxFunction = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT);
    // user32 is one of the KnownDLLs, which Windows loads only from the system folder.
    const HMODULE user32 = LoadLibraryW(L"user32.dll");
    const FARPROC found = user32 ? GetProcAddress(user32, "MessageBoxW") : nullptr;
    if (found == nullptr) return;  // no box without user32; the exit code still tells what happened
    // Through void(*)(): GetProcAddress's generic type, turned into the function's own.
    const auto messageBox = reinterpret_cast<MessageBoxFunction>(reinterpret_cast<void (*)()>(found));
    messageBox(nullptr, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
}

namespace {

// Paths reach the file system through FileSystemPath: in their "\\?\" form when they are long.
Outcome WriteNewFileBytes(const std::wstring& path, const std::string& bytes, SECURITY_ATTRIBUTES* security) {
    // CREATE_NEW: a file or link of that name, put there by someone else, is neither opened nor
    // followed (FILE_FLAG_OPEN_REPARSE_POINT); the call fails instead.
    UniqueHandle file = AdoptFileHandle(CreateFileW(FileSystemPath(path).c_str(), GENERIC_WRITE, 0, security, CREATE_NEW,
                                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) return LastSystemError();
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return LastSystemError();
    }
    if (written != bytes.size()) return SystemError{ERROR_WRITE_FAULT, L"The file was written only in part."};
    if (!CloseHandle(file.release())) return LastSystemError();
    return std::nullopt;
}

}  // namespace

bool Win32Platform::ProbeClassFile(const std::wstring& path) {
    // A folder fails here too: opening one needs FILE_FLAG_BACKUP_SEMANTICS.
    const HANDLE file = CreateFileW(FileSystemPath(FullPath(path)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    return CloseHandle(file) != FALSE;
}

std::optional<std::vector<std::uint8_t>> Win32Platform::ReadClassFile(const std::wstring& path) {
    // Real class files are kilobytes; the name sits near the start, after the constant pool.
    constexpr DWORD kMostBytes = 16 * 1024 * 1024;
    UniqueHandle file = AdoptFileHandle(CreateFileW(FileSystemPath(FullPath(path)).c_str(), GENERIC_READ,
                                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                                                    nullptr));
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

std::wstring Win32Platform::EnvironmentValue(const std::wstring& name) {
    return FilledBuffer(
        [&](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(name.c_str(), buffer, size); });
}

std::optional<std::wstring> Win32Platform::ProgramTarget(const std::wstring& path) {
    UniqueHandle file;
    {
        const NativeFileSystemView nativeView(RunsUnderWow64());
        // Opening follows symbolic links (Oracle's javapath holds them): a link whose target is
        // gone does not open. Backup semantics let a folder open too, to be told apart below.
        file = AdoptFileHandle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
            nullptr));
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    const std::wstring target = FilledBuffer([&](wchar_t* buffer, DWORD size) {
        return GetFinalPathNameByHandleW(file.get(), buffer, size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
    // The final path comes as "\\?\C:\..." or "\\?\UNC\server\share\...".
    return target.empty() ? path : WithoutLongPathPrefix(target);
}

std::unique_ptr<RandomAccessFile> Win32Platform::OpenFile(const std::wstring& path) {
    // As a class file is read: a jar or release file in a folder of 260 characters or more opens too.
    return Win32File::Open(FileSystemPath(FullPath(path)));
}

namespace {

// The names in a folder whose entries are folders (or not, as `wantFolders` says).
std::vector<std::wstring> NamesIn(const std::wstring& folder, bool wantFolders) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                                           wantFolders ? FindExSearchLimitToDirectories : FindExSearchNameMatch,
                                           nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder == wantFolders && name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

}  // namespace

std::vector<std::wstring> Win32Platform::Subfolders(const std::wstring& folder) { return NamesIn(folder, true); }

// The folders beside a class may be as long as the class file's own.
std::vector<std::wstring> Win32Platform::FilesIn(const std::wstring& folder) {
    return NamesIn(FileSystemPath(FullPath(folder)), false);
}

std::optional<FileVersion> Win32Platform::ProgramFileVersion(const std::wstring& path) {
    // Loaded as data only: nothing of it runs, and a 64-bit java.exe loads into a 32-bit launcher.
    HMODULE module = nullptr;
    {
        const NativeFileSystemView nativeView(RunsUnderWow64());
        module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    if (module == nullptr) return std::nullopt;
    std::optional<FileVersion> version;
    if (const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16))) {
        const HGLOBAL loaded = LoadResource(module, resource);
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (bytes != nullptr) {
            version = ReadFileVersion(std::span(static_cast<const std::uint8_t*>(bytes), SizeofResource(module, resource)));
        }
    }
    FreeLibrary(module);
    return version;
}

std::vector<std::wstring> Win32Platform::RegistrySubkeys(RegistryScope scope, const std::wstring& key) {
    return ReadRegistrySubkeys(scope, key);
}

std::optional<std::wstring> Win32Platform::RegistryString(RegistryScope scope, const std::wstring& key,
                                                          const std::wstring& name) {
    return ReadRegistryString(scope, key, name);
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
    return WriteNewFileBytes(path, bytes, OwnerOnlyAttributes());
}

Outcome Win32Platform::StartInterpreter(const std::wstring& interpreterPath, const std::wstring& commandLine,
                                        const std::vector<EnvironmentEntry>& environment,
                                        const std::wstring& startFolder, const std::wstring& consoleTitle) {
    // The interpreter inherits this process's environment, so the variables are set here, and only
    // while it starts: the next file's interpreter must not see this file's variables.
    ScopedEnvironment variables;
    if (const Outcome failed = variables.Set(environment)) return failed;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    // A new console takes its title from here; without one it shows cmd.exe's path, the same for
    // every console of a drop.
    std::wstring title = consoleTitle;  // lpTitle is not const
    startup.lpTitle = title.data();
    PROCESS_INFORMATION process{};
    std::wstring mutableCommandLine = commandLine;  // CreateProcessW may write into it
    // The application name is given as well, so no search path is consulted for cmd.exe. A
    // GUI-subsystem parent has no console to share: cmd needs a new one, or pause returns at once.
    if (!CreateProcessW(interpreterPath.c_str(), mutableCommandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE, nullptr, startFolder.empty() ? nullptr : startFolder.c_str(), &startup,
                        &process)) {
        return LastSystemError();
    }
    CloseHandle(process.hThread);
    interpreters.emplace_back(process.hProcess);
    return std::nullopt;
}

void Win32Platform::WaitForInterpreters() {
    // Waiting on the handles CreateProcessW returned, not on ones reopened by process id, which
    // could by then belong to other processes. One after another: each wait ends when that
    // console has, so after the last all have.
    for (const UniqueHandle& interpreter : interpreters) WaitForSingleObject(interpreter.get(), INFINITE);
    interpreters.clear();
}

Outcome Win32Platform::DeleteScript(const std::wstring& path) { return RemoveFile(path); }

std::uint64_t Win32Platform::RandomNumber() {
    std::uint64_t number = 0;
    if (!RtlGenRandom(&number, sizeof number)) {
        // Not expected to fail; the counter's low bits still differ from run to run.
        LARGE_INTEGER counter{};
        QueryPerformanceCounter(&counter);
        number = static_cast<std::uint64_t>(counter.QuadPart) * 0x9E3779B97F4A7C15ULL;
    }
    return number;
}

Outcome Win32Platform::CreateNewFolder(const std::wstring& path) {
    if (!CreateDirectoryW(NewFolderPath(path).c_str(), OwnerOnlyAttributes())) return LastSystemError();
    return std::nullopt;
}

Outcome Win32Platform::WriteNewFile(const std::wstring& path, const std::string& bytes) {
    return WriteNewFileBytes(path, bytes, OwnerOnlyAttributes());
}

Outcome Win32Platform::RemoveFile(const std::wstring& path) {
    if (!DeleteFileW(FileSystemPath(path).c_str())) return LastSystemError();
    return std::nullopt;
}

Outcome Win32Platform::RemoveFolder(const std::wstring& path) {
    if (!RemoveDirectoryW(FileSystemPath(path).c_str())) return LastSystemError();
    return std::nullopt;
}

std::wstring Win32Platform::ShortPath(const std::wstring& path) {
    const std::wstring longForm = FileSystemPath(path);
    return WithoutLongPathPrefix(FilledBuffer(
        [&](wchar_t* buffer, DWORD size) { return GetShortPathNameW(longForm.c_str(), buffer, size); }));
}

std::wstring Win32Platform::LongPath(const std::wstring& path) {
    const std::wstring longForm = FileSystemPath(path);
    return WithoutLongPathPrefix(FilledBuffer(
        [&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(longForm.c_str(), buffer, size); }));
}

const CodePage& Win32Platform::AnsiCodePage() { return ansiCodePage; }

SECURITY_ATTRIBUTES* Win32Platform::OwnerOnlyAttributes() {
    if (!ownerOnly) ownerOnly.emplace();
    return ownerOnly->Attributes();
}

}  // namespace classdrop
