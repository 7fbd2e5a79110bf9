#include "installer_fixture.h"

#include "file_system.h"
#include "shell_places.h"
#include "text_encoding.h"
#include "version.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace classdrop::installer_tests {
namespace {

using test_support::FileExists;
using test_support::RunningExeFolder;
using test_support::Utf16ToUtf8;
using test_support::Utf8ToUtf16;

// Where the build put the installer and the files it carries, relative to this test's folder.
std::wstring BuildPath(std::string_view relative) {
    std::wstring path = Utf8ToUtf16(relative);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return RunningExeFolder() + L"\\" + path;
}

std::wstring StagedFile(std::wstring_view name) {
    return BuildPath("release-files") + L"\\" + std::wstring(name);
}

std::optional<std::string> FileBytes(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

ULONGLONG FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return 0;
    }
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void ReportDifferences(const char* what, const std::vector<std::wstring>& differences) {
    std::string lines;
    for (const auto& line : differences) {
        lines += "\n  " + Utf16ToUtf8(line);
    }
    EXPECT_TRUE(differences.empty()) << what << " differ from what was expected:" << lines;
}

}  // namespace

std::wstring VerbKey(std::wstring_view extension) {
    return std::wstring(kFileAssociations) + L"\\" + std::wstring(extension) + L"\\shell\\ClassDrop";
}

std::wstring ClassesKey(std::wstring_view classes, std::wstring_view name) {
    return std::wstring(classes) + L"\\" + std::wstring(name);
}

SystemState ReadSystemState() {
    return {
        RegistryState::Read({L"HKCU", L"HKLM\\Software"}, {L"HKCU\\Software\\Wine"}),
        FileTree::Read({L"C:\\"}, {L"C:\\windows", TempFolder()}),
    };
}

CommandLine InstallerTest::SetupCommand(const std::wstring& arguments) {
    const std::wstring setup = BuildPath(CLASSDROP_SETUP_PATH);
    return {setup, L'"' + setup + L"\" /S" + (arguments.empty() ? L"" : L" " + arguments)};
}

void InstallerTest::SetUp() {
    defaultFolder = LocalAppDataFolder() + L"\\Programs\\ClassDrop";
    desktopShortcut = DesktopFolder() + L"\\ClassDrop.lnk";
    sendToShortcut = SendToFolder() + L"\\ClassDrop.lnk";
    ASSERT_TRUE(FileExists(BuildPath(CLASSDROP_SETUP_PATH))) << "no installer at " << CLASSDROP_SETUP_PATH;
    RemoveLeftovers();
    // Every Windows profile has this key (it holds the user's own file types); a fresh Wine
    // prefix gets it only when something is written below it.
    CreateRegistryKey(L"HKCU\\Software\\Classes");
    baseline = ReadSystemState();
}

void InstallerTest::TearDown() {
    RemoveLeftovers();
}

// What an earlier test, or an earlier run that failed, left: uninstalled as a user would, then
// whatever is still there removed by force. This prefix is the installer tests' own.
void InstallerTest::RemoveLeftovers() const {
    const std::wstring uninstall = ReadRegistryText(std::wstring(kUninstallKey), L"QuietUninstallString");
    if (!uninstall.empty()) {
        try {
            RunUninstall(ParseCommand(uninstall), Mode::Silent);
        } catch (const std::exception&) {
            // The removal below does what the uninstaller could not.
        }
    }
    DeleteRegistryTree(std::wstring(kUninstallKey));
    // The key that holds it goes when empty, as the uninstaller removes it: each test starts alike.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    DeleteRegistryTree(std::wstring(kFileAssociations));
    // The file types' keys, and those of the other program that tests put in either hive; this
    // prefix has none of its own for these extensions.
    for (const auto& type : kFileTypes) {
        DeleteRegistryTree(ClassesKey(kUserClasses, type.Extension));
        DeleteRegistryTree(ClassesKey(kMachineClasses, type.Extension));
        DeleteRegistryTree(ClassesKey(kUserClasses, type.ProgId));
    }
    DeleteRegistryTree(ClassesKey(kUserClasses, kOtherProgramProgId));
    for (const auto extension : {L".class", L".jar"}) {
        DeleteRegistryTree(L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" +
            std::wstring(extension));
    }
    DeleteRegistryTree(ClassesKey(kMachineClasses, kOtherProgramProgId));
    for (const auto& folder : {LocalAppDataFolder() + L"\\Programs", std::wstring(L"C:\\Tools")}) {
        test_support::RemoveFolderTree(folder);
    }
    DeleteFileW(desktopShortcut.c_str());
    DeleteFileW(sendToShortcut.c_str());
}

void InstallerTest::InstallSilently(const std::wstring& arguments) {
    EXPECT_EQ(RunSetup(SetupCommand(arguments), Mode::Silent), 0u) << "the installer failed";
}

void InstallerTest::Uninstall(const wchar_t* commandValue, Mode mode) {
    const std::wstring command = ReadRegistryText(std::wstring(kUninstallKey), commandValue);
    ASSERT_FALSE(command.empty()) << "no " << Utf16ToUtf8(commandValue) << " in the Uninstall key";
    EXPECT_EQ(RunUninstall(ParseCommand(command), mode), 0u) << "the uninstaller failed";
}

SystemState InstallerTest::ExpectedInstall(const std::wstring& folder) const {
    SystemState expected = baseline;
    const std::wstring exe = folder + L"\\classdrop.exe";
    for (const auto name : kInstalledFiles) {
        expected.Files.AddFile(folder + L"\\" + std::wstring(name));
    }
    expected.Files.AddFile(desktopShortcut);
    expected.Files.AddFile(sendToShortcut);

    for (const auto extension : kVerbExtensions) {
        const std::wstring verb = VerbKey(extension);
        expected.Registry.SetValue(verb, L"", TextValue(L"Run with ClassDrop"));
        expected.Registry.SetValue(verb, L"Icon", TextValue(exe));
        expected.Registry.SetValue(verb + L"\\command", L"", TextValue(L'"' + exe + L"\" \"%1\""));
    }

    for (const auto& type : kFileTypes) {
        const std::wstring progId = ClassesKey(kUserClasses, type.ProgId);
        expected.Registry.SetValue(progId, L"", TextValue(std::wstring(type.Description)));
        expected.Registry.SetValue(progId + L"\\DefaultIcon", L"", TextValue(exe + L",0"));
        expected.Registry.SetValue(progId + L"\\shell\\open", L"FriendlyAppName", TextValue(L"ClassDrop"));
        expected.Registry.SetValue(progId + L"\\shell\\open\\command", L"", TextValue(L'"' + exe + L"\" \"%1\""));
        expected.Registry.SetValue(ClassesKey(kUserClasses, type.Extension) + L"\\OpenWithProgids",
            std::wstring(type.ProgId), RegistryValue{REG_NONE, {}});
    }
    // A double click on a .class or .jar file becomes ClassDrop's only when no program had it before.
    for (const std::wstring_view extension : {L".class", L".jar"}) {
        const auto defaultOf = [&](std::wstring_view classes) {
            return baseline.Registry.Value(ClassesKey(classes, extension), L"").value_or(RegistryValue{}).Data;
        };
        const bool userChose = baseline.Registry.HasKey(
            L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + std::wstring(extension) +
            L"\\UserChoice");
        if (defaultOf(kUserClasses).size() <= sizeof(wchar_t) && defaultOf(kMachineClasses).size() <= sizeof(wchar_t)
            && !userChose) {
            expected.Registry.SetValue(ClassesKey(kUserClasses, extension), L"",
                TextValue(L"ClassDrop" + std::wstring(extension)));
        }
    }

    // Apps & features shows EstimatedSize in KiB: the installed files' sizes, rounded up.
    ULONGLONG bytes = 0;
    for (const auto name : kInstalledFiles) {
        bytes += FileSize(folder + L"\\" + std::wstring(name));
    }
    const std::wstring key(kUninstallKey);
    const std::wstring uninstaller = L'"' + folder + L"\\uninstall.exe\"";
    expected.Registry.SetValue(key, L"DisplayName", TextValue(L"ClassDrop"));
    expected.Registry.SetValue(key, L"DisplayVersion", TextValue(CLASSDROP_VERSION_WTEXT));
    expected.Registry.SetValue(key, L"Publisher", TextValue(L"the ClassDrop developers"));
    expected.Registry.SetValue(key, L"DisplayIcon", TextValue(exe));
    expected.Registry.SetValue(key, L"InstallLocation", TextValue(folder));
    expected.Registry.SetValue(key, L"UninstallString", TextValue(uninstaller));
    expected.Registry.SetValue(key, L"QuietUninstallString", TextValue(uninstaller + L" /S"));
    expected.Registry.SetValue(key, L"EstimatedSize", DwordValue(static_cast<DWORD>((bytes + 1023) / 1024)));
    expected.Registry.SetValue(key, L"NoModify", DwordValue(1));
    expected.Registry.SetValue(key, L"NoRepair", DwordValue(1));
    return expected;
}

void InstallerTest::ExpectState(const SystemState& expected) {
    const SystemState actual = ReadSystemState();
    ReportDifferences("registry keys and values", Differences(expected.Registry, actual.Registry));
    ReportDifferences("files and folders", Differences(expected.Files, actual.Files));
}

void InstallerTest::ExpectInstalledAt(const std::wstring& folder) const {
    ExpectState(ExpectedInstall(folder));
    for (const auto name : {L"classdrop.exe", L"README.txt", L"LICENSE.txt"}) {
        SCOPED_TRACE(Utf16ToUtf8(name));
        const auto staged = FileBytes(StagedFile(name));
        ASSERT_TRUE(staged.has_value()) << "the build has no release file " << Utf16ToUtf8(name);
        EXPECT_TRUE(FileBytes(folder + L"\\" + name) == staged) << "the installed file differs from the build's";
    }
    for (const auto& shortcut : {desktopShortcut, sendToShortcut}) {
        SCOPED_TRACE(Utf16ToUtf8(shortcut));
        const ShortcutTarget target = ReadShortcut(shortcut);
        EXPECT_TRUE(test_support::SamePath(target.Path, folder + L"\\classdrop.exe")) << Utf16ToUtf8(target.Path);
        EXPECT_EQ(target.Arguments, L"") << "the shell appends the dropped files to the arguments";
    }
}

}  // namespace classdrop::installer_tests
