// The installer tests' common ground: the amd64 installer of this build, the places it writes to,
// and the state of the machine before, compared with what each step leaves.
#pragma once

#include "file_tree.h"
#include "registry_state.h"
#include "setup_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace classdrop::installer_tests {

inline constexpr std::wstring_view kUninstallKey = L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ClassDrop";
inline constexpr std::wstring_view kFileAssociations = L"HKCU\\Software\\Classes\\SystemFileAssociations";
inline constexpr std::array<std::wstring_view, 3> kVerbExtensions = {L".class", L".jar", L".java"};
inline constexpr std::wstring_view kUserClasses = L"HKCU\\Software\\Classes";
inline constexpr std::wstring_view kMachineClasses = L"HKLM\\Software\\Classes";

// A file type ClassDrop registers for double clicks and "Open with": the extension, the ProgID
// and the ProgID's name.
struct FileType {
    std::wstring_view Extension;
    std::wstring_view ProgId;
    std::wstring_view Description;
};
inline constexpr std::array<FileType, 3> kFileTypes = {{
    {L".class", L"ClassDrop.class", L"Java class file"},
    {L".jar", L"ClassDrop.jar", L"Java archive"},
    {L".java", L"ClassDrop.java", L"Java source file"},
}};
// The ProgID of another program that opens class files, as tests set it up (in either hive).
inline constexpr std::wstring_view kOtherProgramProgId = L"OtherProgram.ClassFile";

// The files the installer puts into its folder; the first three come from the build's release files.
inline constexpr std::array<std::wstring_view, 4> kInstalledFiles = {
    L"classdrop.exe", L"README.txt", L"LICENSE.txt", L"uninstall.exe"};

// The "Run with ClassDrop" verb's key for one extension.
[[nodiscard]] std::wstring VerbKey(std::wstring_view extension);
// A key under the user's or the machine's classes ("HKCU\Software\Classes\.class").
[[nodiscard]] std::wstring ClassesKey(std::wstring_view classes, std::wstring_view name);

// The registry and the files of drive C: that a per-user install could touch: HKCU (but not
// Wine's own settings, which Wine rewrites as windows come and go), HKLM\Software, and every
// file outside the Windows folder and TEMP (where the uninstaller runs its copy from).
struct SystemState {
    RegistryState Registry;
    FileTree Files;
};
[[nodiscard]] SystemState ReadSystemState();

class InstallerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The installer of this build, started with "/S" and `arguments`; expects exit code 0.
    void InstallSilently(const std::wstring& arguments = {});
    // The uninstall command the Uninstall key names (QuietUninstallString or UninstallString).
    void Uninstall(const wchar_t* commandValue, Mode mode);

    // The state an install into `folder` must leave, starting from `baseline`.
    [[nodiscard]] SystemState ExpectedInstall(const std::wstring& folder) const;
    // The state now must be `expected`: each difference is reported.
    static void ExpectState(const SystemState& expected);
    // Everything of an install into `folder`: the state, the files' contents, the shortcuts' targets.
    void ExpectInstalledAt(const std::wstring& folder) const;

    [[nodiscard]] static CommandLine SetupCommand(const std::wstring& arguments);

    std::wstring defaultFolder;   // <local application data>\Programs\ClassDrop
    std::wstring desktopShortcut;
    std::wstring sendToShortcut;
    SystemState baseline;

private:
    void RemoveLeftovers() const;
};

}  // namespace classdrop::installer_tests
