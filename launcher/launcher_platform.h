// What the run sequence needs from Windows, as one small interface: the Win32 implementation
// carries each step out, and the native tests substitute a recording fake.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ansi_names.h"
#include "java_lookup.h"
#include "environment_entry.h"
#include "random_access_file.h"
#include "version_block.h"

namespace classdrop {

// A failed system call: its error number and the system's text for it.
struct SystemError {
    std::uint32_t Code = 0;
    std::wstring Text;
};

// Empty on success.
using Outcome = std::optional<SystemError>;

class LauncherPlatform : public RegistryReader {
public:

    // The process's whole command line, program name included.
    virtual std::wstring CommandLine() = 0;
    // A modal "Error" box with the stop icon and one OK button; returns when it is dismissed.
    virtual void ShowError(const std::wstring& text) = 0;
    // Opens the file for sequential reading and closes it again; false if either fails.
    virtual bool ProbeClassFile(const std::wstring& path) = 0;
    // The file's bytes, for reading the name a class file declares; nothing if it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> ReadClassFile(const std::wstring& path) = 0;
    // The path made absolute against the current folder (forward slashes become backslashes).
    virtual std::wstring FullPath(const std::wstring& path) = 0;
    // An environment variable's value, empty when it is not set.
    virtual std::wstring EnvironmentValue(const std::wstring& name) = 0;
    // The file a program's path leads to, symbolic links followed, when it exists and is not a
    // folder; nothing for a link whose target is gone. As the system's native programs see the
    // path: a 32-bit launcher on 64-bit Windows hands java's path to the native cmd.
    virtual std::optional<std::wstring> ProgramTarget(const std::wstring& path) = 0;
    // The file opened for reading parts of it; null when it cannot be opened.
    virtual std::unique_ptr<RandomAccessFile> OpenFile(const std::wstring& path) = 0;
    // The names of the folders in a folder; none when it does not exist.
    virtual std::vector<std::wstring> Subfolders(const std::wstring& folder) = 0;
    // The names of the files (not folders) in a folder; none when it does not exist.
    virtual std::vector<std::wstring> FilesIn(const std::wstring& folder) = 0;
    // The file version in a program's version block; nothing when it has none.
    virtual std::optional<FileVersion> ProgramFileVersion(const std::wstring& path) = 0;
    // The system's temporary folder, for when TEMP is empty.
    virtual std::wstring SystemTempFolder() = 0;
    virtual std::uint32_t ProcessId() = 0;
    // The folder of Windows itself and whether this process is a 32-bit one on 64-bit Windows.
    virtual std::wstring WindowsFolder() = 0;
    virtual bool RunsUnderWow64() = 0;
    // Creates the file as a new one and writes the bytes. Fails (NameTaken) when anything of that
    // name exists: a file or link that someone else put there is never opened or followed.
    virtual Outcome WriteScript(const std::wstring& path, const std::string& bytes) = 0;
    // Starts the interpreter in a new console window, shown normally, in `startFolder`, with these
    // variables set in the environment it inherits (for this process only: the next one gets its own),
    // and the window titled `consoleTitle` from the moment it opens.
    virtual Outcome StartInterpreter(const std::wstring& interpreterPath, const std::wstring& commandLine,
                                     const std::vector<EnvironmentEntry>& environment,
                                     const std::wstring& startFolder, const std::wstring& consoleTitle) = 0;
    // Waits until every interpreter started has ended.
    virtual void WaitForInterpreters() = 0;
    virtual Outcome DeleteScript(const std::wstring& path) = 0;

    // The launch's private files, short names and the code page java.exe reads names in.
    // 64 bits from the system's random number generator.
    virtual std::uint64_t RandomNumber() = 0;
    // Makes a folder; fails (NameTaken) when anything of that name exists.
    virtual Outcome CreateNewFolder(const std::wstring& path) = 0;
    // Like WriteScript, for a file in the launch's private folder.
    virtual Outcome WriteNewFile(const std::wstring& path, const std::string& bytes) = 0;
    virtual Outcome RemoveFile(const std::wstring& path) = 0;
    virtual Outcome RemoveFolder(const std::wstring& path) = 0;  // an empty one
    // The short (8.3) form of an existing path of any length; empty when its volume keeps none.
    virtual std::wstring ShortPath(const std::wstring& path) = 0;
    // The long form of an existing path of any length, every 8.3 alias in it replaced by its name
    // (GetLongPathNameW); empty when it cannot be had.
    virtual std::wstring LongPath(const std::wstring& path) = 0;
    // The system's ANSI code page, in which java.exe reads its command line and environment.
    virtual const CodePage& AnsiCodePage() = 0;
};

// The errors Windows gives when a file or folder to be created as new exists already.
inline constexpr std::uint32_t kErrorFileExists = 80;
inline constexpr std::uint32_t kErrorAlreadyExists = 183;
inline bool NameTaken(const SystemError& error) {
    return error.Code == kErrorFileExists || error.Code == kErrorAlreadyExists;
}

}  // namespace classdrop
