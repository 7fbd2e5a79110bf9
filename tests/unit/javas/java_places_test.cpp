#include <gtest/gtest.h>

#include "java_places.h"

namespace classdrop {
namespace {

TEST(InstallationFolders, ListsProgramFilesThenTheProfilesFolders) {
    const std::vector<InstallationFolder> folders =
        InstallationFolders({L"C:\\Program Files", L"C:\\Program Files (x86)\\", L"C:\\Users\\ada\\AppData\\Local",
                             L"C:\\Users\\ada"});
    const std::wstring vendors[] = {L"Java", L"Eclipse Adoptium", L"Microsoft", L"Zulu", L"Amazon Corretto",
                                    L"BellSoft", L"Semeru", L"SapMachine"};
    std::vector<InstallationFolder> expected;
    for (const wchar_t* base : {L"C:\\Program Files", L"C:\\Program Files (x86)", L"C:\\Users\\ada\\AppData\\Local\\Programs"}) {
        for (const std::wstring& vendor : vendors) expected.push_back({std::wstring(base) + L"\\" + vendor, L""});
    }
    expected.push_back({L"C:\\Users\\ada\\.jdks", L""});
    expected.push_back({L"C:\\Users\\ada\\scoop\\apps", L"\\current"});
    EXPECT_EQ(folders, expected);
}

TEST(InstallationFolders, LeavesOutWhatIsMissingRelativeOrNamedTwice) {
    // 32-bit Windows: one Program Files; no profile; a relative LOCALAPPDATA.
    const std::vector<InstallationFolder> folders =
        InstallationFolders({L"C:\\Program Files", L"c:\\program files", L"AppData", L""});
    ASSERT_EQ(folders.size(), 8u);
    EXPECT_EQ(folders.front().Parent, L"C:\\Program Files\\Java");
    EXPECT_EQ(folders.back().Parent, L"C:\\Program Files\\SapMachine");
    EXPECT_EQ(InstallationFolders({}), std::vector<InstallationFolder>{});
}

TEST(JavaProgramInInstallation, JoinsTheChildAndBin) {
    EXPECT_EQ(JavaProgramInInstallation({L"C:\\Users\\ada\\scoop\\apps", L"\\current"}, L"temurin21-jdk"),
              L"C:\\Users\\ada\\scoop\\apps\\temurin21-jdk\\current\\bin\\java.exe");
    EXPECT_EQ(JavaProgramInInstallation({L"C:\\Program Files\\Zulu", L""}, L"zulu-17"),
              L"C:\\Program Files\\Zulu\\zulu-17\\bin\\java.exe");
}

TEST(JavaHomeOf, IsTheFolderAboveBin) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\Program Files\\Java\\jdk-17\\bin\\java.exe", L"C:\\Program Files\\Java\\jdk-17"},
        {L"C:\\jdk\\BIN\\java.exe", L"C:\\jdk"},
        {L"C:\\bin\\java.exe", L"C:\\"},
        {L"C:\\ProgramData\\Oracle\\Java\\javapath\\java.exe", L"C:\\ProgramData\\Oracle\\Java\\javapath"},
        {L"\\\\server\\share\\jdk\\bin\\java.exe", L"\\\\server\\share\\jdk"},
    };
    for (const auto& [program, home] : cases) {
        SCOPED_TRACE(testing::Message() << program);
        EXPECT_EQ(JavaHomeOf(program), home);
    }
}

}  // namespace
}  // namespace classdrop
