// What the run sequence needs from Windows, as one small interface: the Win32 implementation
// carries each step out, and the native tests substitute a recording fake.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "java_lookup.h"
#include "launch_plan.h"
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
    // The file version in a program's version block; nothing when it has none.
    virtual std::optional<FileVersion> ProgramFileVersion(const std::wstring& path) = 0;
    // The system's temporary folder, for when TEMP is empty.
    virtual std::wstring SystemTempFolder() = 0;
    virtual std::uint32_t ProcessId() = 0;
    // The folder of Windows itself and whether this process is a 32-bit one on 64-bit Windows.
    virtual std::wstring WindowsFolder() = 0;
    virtual bool RunsUnderWow64() = 0;
    // Creates the file, replacing one of the same name, and writes the bytes.
    virtual Outcome WriteScript(const std::wstring& path, const std::string& bytes) = 0;
    // Starts the interpreter in a new console window, shown normally, with these variables set in
    // the environment it inherits (for this process only: the next one gets its own).
    virtual Outcome StartInterpreter(const std::wstring& interpreterPath, const std::wstring& commandLine,
                                     const std::vector<EnvironmentEntry>& environment) = 0;
    // Waits until every interpreter started has ended.
    virtual void WaitForInterpreters() = 0;
    virtual Outcome DeleteScript(const std::wstring& path) = 0;
};

}  // namespace classdrop
