// The installer and its uninstaller, run silently and through their pages, judged by what they
// leave in the registry and on drive C: against the state before.
#include "installer_fixture.h"

#include "file_system.h"

namespace classdrop::installer_tests {
namespace {

TEST_F(InstallerTest, SilentInstallCreatesExactlyItsFilesShortcutsAndRegistryValues) {
    InstallSilently();
    ExpectInstalledAt(defaultFolder);
}

TEST_F(InstallerTest, InstallThroughThePagesWithTheirDefaultsEqualsTheSilentInstall) {
    const CommandLine silent = SetupCommand({});
    const CommandLine withPages{silent.Program, L'"' + silent.Program + L'"'};
    EXPECT_EQ(RunSetup(withPages, Mode::ClickThrough), 0u);
    ExpectInstalledAt(defaultFolder);
}

TEST_F(InstallerTest, SecondSilentInstallLeavesOneSetOfEntries) {
    InstallSilently();
    const SystemState first = ReadSystemState();
    InstallSilently();
    ExpectState(first);
    ExpectInstalledAt(defaultFolder);
}

TEST_F(InstallerTest, UpgradeStaysInTheFolderOfTheEarlierInstall) {
    const std::wstring chosen = L"C:\\Tools\\Class Drop";
    // /D takes the rest of the command line, blanks included, without quotes.
    InstallSilently(L"/D=" + chosen);
    ExpectInstalledAt(chosen);
    InstallSilently();
    ExpectInstalledAt(chosen);
}

TEST_F(InstallerTest, SilentUninstallLeavesNothingBehind) {
    InstallSilently();
    Uninstall(L"QuietUninstallString", Mode::Silent);
    ExpectState(baseline);
}

TEST_F(InstallerTest, UninstallThroughItsPagesLeavesNothingBehind) {
    InstallSilently();
    Uninstall(L"UninstallString", Mode::ClickThrough);
    ExpectState(baseline);
}

TEST_F(InstallerTest, SilentUninstallKeepsTheUsersFileAndOtherProgramsEntries) {
    // Another program's verb and a value beside ClassDrop's, under the same extensions' keys; and
    // in the user's classes, values of another program under .jar and its "Open with" entry for .java.
    const std::wstring otherVerb = std::wstring(kFileAssociations) + L"\\.java\\shell\\edit\\command";
    const std::wstring jarKey = std::wstring(kFileAssociations) + L"\\.jar";
    WriteRegistryText(otherVerb, L"", L"notepad.exe \"%1\"");
    WriteRegistryText(jarKey, L"PerceivedType", L"compressed");
    WriteRegistryText(ClassesKey(kUserClasses, L".jar"), L"Content Type", L"application/java-archive");
    WriteRegistryText(ClassesKey(kUserClasses, L".java") + L"\\OpenWithProgids", L"OtherEditor.java", L"");
    baseline = ReadSystemState();

    InstallSilently();
    ExpectInstalledAt(defaultFolder);
    const std::wstring usersFile = defaultFolder + L"\\my notes.txt";
    test_support::WriteFileBytes(usersFile, "kept\r\n");
    Uninstall(L"QuietUninstallString", Mode::Silent);

    SystemState expected = baseline;
    expected.Files.AddFile(usersFile);
    ExpectState(expected);
}

}  // namespace
}  // namespace classdrop::installer_tests
