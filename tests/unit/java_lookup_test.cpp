#include <gtest/gtest.h>

#include "fake_platform.h"
#include "java_lookup.h"

namespace classdrop {
namespace {

using fakes::FakeRegistry;
using Folders = std::vector<std::wstring>;

// A RegistryReader over a FakeRegistry, for the lookup alone.
class RegistryOnly final : public RegistryReader {
public:
    explicit RegistryOnly(const FakeRegistry& contents) : registry(contents) {}
    std::vector<std::wstring> RegistrySubkeys(RegistryScope scope, const std::wstring& key) override {
        return registry.Subkeys(scope, key);
    }
    std::optional<std::wstring> RegistryString(RegistryScope scope, const std::wstring& key,
                                               const std::wstring& name) override {
        return registry.Value(scope, key, name);
    }

private:
    const FakeRegistry& registry;
};

constexpr RegistryScope kUser64{RegistryHive::CurrentUser, RegistryView::Bits64};
constexpr RegistryScope kMachine64{RegistryHive::LocalMachine, RegistryView::Bits64};
constexpr RegistryScope kMachine32{RegistryHive::LocalMachine, RegistryView::Bits32};

TEST(AbsolutePathFolders, KeepsOnlyFoldersThatDoNotDependOnTheCurrentOne) {
    const struct {
        std::wstring path;
        Folders expected;
    } cases[] = {
        {L"C:\\Windows\\system32;C:\\Windows;D:\\jdk\\bin",
         {L"C:\\Windows\\system32", L"C:\\Windows", L"D:\\jdk\\bin"}},
        {L"\"C:\\Program Files\\Java\\bin\";;C:\\Tools\\", {L"C:\\Program Files\\Java\\bin", L"C:\\Tools\\"}},
        {L".;..\\bin;bin;\\tools;C:tools;C:\\ok", {L"C:\\ok"}},
        {L"\\\\server\\share\\jdk\\bin;c:/forward/slashes", {L"\\\\server\\share\\jdk\\bin", L"c:/forward/slashes"}},
        {L"", {}},
        {L";", {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "PATH: " << row.path);
        EXPECT_EQ(AbsolutePathFolders(row.path), row.expected);
    }
}

TEST(JavaProgramCandidates, ArePathFoldersThenJavaHome) {
    EXPECT_EQ(JavaProgramCandidates(L"C:\\A;.;C:\\B\\", L"D:\\jdk"),
              (Folders{L"C:\\A\\java.exe", L"C:\\B\\java.exe", L"D:\\jdk\\bin\\java.exe"}));
    EXPECT_EQ(JavaProgramCandidates(L"", L"\"D:\\My JDK\\\""), Folders{L"D:\\My JDK\\bin\\java.exe"});
    // A relative JAVA_HOME would again be the current folder.
    EXPECT_EQ(JavaProgramCandidates(L"", L"jdk"), Folders{});
    EXPECT_EQ(JavaProgramIn(L"C:\\"), L"C:\\java.exe");
}

std::vector<std::wstring> Homes(const std::vector<RegistryJava>& javas) {
    std::vector<std::wstring> homes;
    for (const RegistryJava& java : javas) homes.push_back(java.Home);
    return homes;
}

TEST(RegistryJavas, ListsInstallationsBestFirst) {
    FakeRegistry registry;
    // Listed out of order, as the registry may list them; CurrentVersion names an older one.
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK\\11.0.2", L"JavaHome", L"C:\\Java\\jdk-11");
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK\\21", L"JavaHome", L"C:\\Java\\jdk-21");
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK\\9", L"JavaHome", L"C:\\Java\\jdk-9");
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK\\17", L"JavaHome", L"C:\\Java\\jdk-17\\");
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK", L"CurrentVersion", L"17");
    // The same folder under another version's key is named once.
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK\\17.0.1", L"JavaHome", L"c:\\java\\JDK-17");
    // A JRE comes after every JDK, even one of a later vendor row or scope.
    registry.AddValue(kUser64, L"SOFTWARE\\JavaSoft\\JRE\\1.8", L"JavaHome", L"C:\\Users\\ada\\jre8");
    registry.AddValue(kMachine32, L"SOFTWARE\\Eclipse Adoptium\\JDK\\17.0.8.101\\hotspot\\MSI", L"Path",
                      L"\"C:\\Program Files (x86)\\Eclipse Adoptium\\jdk-17.0.8.101-hotspot\\\"");
    registry.AddValue(kUser64, L"SOFTWARE\\Azul Systems\\Zulu\\zulu-8", L"InstallationPath", L"C:\\Zulu\\zulu-8\\");
    registry.AddValue(kUser64, L"SOFTWARE\\Azul Systems\\Zulu\\zulu-17", L"InstallationPath", L"C:\\Zulu\\zulu-17\\");
    registry.AddValue(kMachine64, L"SOFTWARE\\Microsoft\\JDK\\21.0.1.12\\hotspot\\MSI", L"Path",
                      L"C:\\Program Files\\Microsoft\\jdk-21.0.1.12-hotspot\\");
    // Not a folder at all, and a relative one: neither names an installation.
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\Java Development Kit\\1.7", L"JavaHome", L"");
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\Java Development Kit\\1.6", L"JavaHome", L"jdk6");

    RegistryOnly reader(registry);
    EXPECT_EQ(Homes(RegistryJavas(reader)), (Folders{
                                             L"C:\\Java\\jdk-17",
                                             L"C:\\Java\\jdk-21",
                                             L"C:\\Java\\jdk-11",
                                             L"C:\\Java\\jdk-9",
                                             L"C:\\Program Files (x86)\\Eclipse Adoptium\\jdk-17.0.8.101-hotspot",
                                             L"C:\\Program Files\\Microsoft\\jdk-21.0.1.12-hotspot",
                                             L"C:\\Zulu\\zulu-17",
                                             L"C:\\Zulu\\zulu-8",
                                             L"C:\\Users\\ada\\jre8",
                                         }));
}

TEST(RegistryJavas, FindsNothingInAnEmptyRegistry) {
    FakeRegistry registry;
    RegistryOnly reader(registry);
    EXPECT_EQ(RegistryJavas(reader), std::vector<RegistryJava>{});
}

TEST(IsNewerVersionName, ComparesTheNumbersInTheName) {
    const struct {
        std::wstring newer, older;
    } cases[] = {
        {L"17", L"1.8"},
        {L"1.8.0_301", L"1.8.0_45"},
        {L"17.0.10", L"17.0.9"},
        {L"zulu-17", L"zulu-8"},
        {L"100000000000000000000", L"99999999999999999999"},
        {L"11.0.2", L"11"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.newer << " vs " << row.older);
        EXPECT_TRUE(IsNewerVersionName(row.newer, row.older));
        EXPECT_FALSE(IsNewerVersionName(row.older, row.newer));
    }
    EXPECT_FALSE(IsNewerVersionName(L"17", L"17"));
    // The same numbers: the text decides, the same way whichever comes first, so sorting is stable.
    EXPECT_NE(IsNewerVersionName(L"21", L"21-ea"), IsNewerVersionName(L"21-ea", L"21"));
}

}  // namespace
}  // namespace classdrop
