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

// Each installer's layout in each hive and view, alone in the registry: found, with its version.
struct LayoutRow {
    const wchar_t* key;    // as the installer writes it
    const wchar_t* value;  // the value that names the folder
    const wchar_t* versionName;
};

TEST(RegistryJavas, FindsEachInstallersLayoutInEachHiveAndView) {
    const LayoutRow layouts[] = {
        {L"SOFTWARE\\JavaSoft\\JDK\\17", L"JavaHome", L"17"},
        {L"SOFTWARE\\JavaSoft\\Java Development Kit\\1.8", L"JavaHome", L"1.8"},
        {L"SOFTWARE\\Eclipse Adoptium\\JDK\\21.0.2.13\\hotspot\\MSI", L"Path", L"21.0.2.13"},
        {L"SOFTWARE\\Eclipse Foundation\\JDK\\17.0.1.12\\hotspot\\MSI", L"Path", L"17.0.1.12"},
        {L"SOFTWARE\\AdoptOpenJDK\\JDK\\11.0.10.9\\openj9\\MSI", L"Path", L"11.0.10.9"},
        {L"SOFTWARE\\Microsoft\\JDK\\21.0.1.12\\hotspot\\MSI", L"Path", L"21.0.1.12"},
        {L"SOFTWARE\\Azul Systems\\Zulu\\zulu-17", L"InstallationPath", L"zulu-17"},
        {L"SOFTWARE\\JavaSoft\\JRE\\1.8", L"JavaHome", L"1.8"},
        {L"SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.8", L"JavaHome", L"1.8"},
        {L"SOFTWARE\\Eclipse Adoptium\\JRE\\17.0.9.9\\hotspot\\MSI", L"Path", L"17.0.9.9"},
        {L"SOFTWARE\\Eclipse Foundation\\JRE\\16.0.2.7\\hotspot\\MSI", L"Path", L"16.0.2.7"},
        {L"SOFTWARE\\AdoptOpenJDK\\JRE\\8.0.292.10\\hotspot\\MSI", L"Path", L"8.0.292.10"},
        {L"SOFTWARE\\BellSoft\\Liberica\\jdk-21", L"InstallationPath", L"jdk-21"},
        {L"SOFTWARE\\Semeru\\JDK\\17.0.9.9\\openj9\\MSI", L"Path", L"17.0.9.9"},
        {L"SOFTWARE\\Semeru\\JRE\\11.0.21.9\\openj9\\MSI", L"Path", L"11.0.21.9"},
    };
    const RegistryScope scopes[] = {kUser64, {RegistryHive::CurrentUser, RegistryView::Bits32}, kMachine64, kMachine32};
    for (const LayoutRow& layout : layouts) {
        for (const RegistryScope scope : scopes) {
            SCOPED_TRACE(testing::Message() << layout.key << (scope.Hive == RegistryHive::CurrentUser ? " HKCU" : " HKLM")
                                            << (scope.View == RegistryView::Bits64 ? " 64-bit" : " 32-bit"));
            FakeRegistry registry;
            registry.AddValue(scope, layout.key, layout.value, L"C:\\Installed\\");
            // The same key under another value name names nothing.
            registry.AddValue(scope, std::wstring(layout.key) + L"x", L"Other", L"C:\\Wrong");
            RegistryOnly reader(registry);
            EXPECT_EQ(RegistryJavas(reader), (std::vector<RegistryJava>{{L"C:\\Installed", layout.versionName}}));
        }
    }
}

TEST(RegistryJavas, OrdersHivesViewsAndVersions) {
    const RegistryScope user32{RegistryHive::CurrentUser, RegistryView::Bits32};
    FakeRegistry registry;
    // Added worst first: the order found must not be the order added.
    registry.AddValue(kMachine32, L"SOFTWARE\\JavaSoft\\JDK\\1.8.0_91", L"JavaHome", L"C:\\m32");
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK\\1.8.0_45", L"JavaHome", L"C:\\m64-45");
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK\\1.8.0_91", L"JavaHome", L"C:\\m64-91");
    registry.AddValue(user32, L"SOFTWARE\\JavaSoft\\JDK\\1.8.0_45", L"JavaHome", L"C:\\u32");
    registry.AddValue(kUser64, L"SOFTWARE\\JavaSoft\\JDK\\1.8.0_45", L"JavaHome", L"C:\\u64");
    RegistryOnly reader(registry);
    EXPECT_EQ(Homes(RegistryJavas(reader)), (Folders{L"C:\\u64", L"C:\\u32", L"C:\\m64-91", L"C:\\m64-45", L"C:\\m32"}));

    // CurrentVersion goes first even when it is older; without it, the newest does.
    registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK", L"CurrentVersion", L"1.8.0_45");
    EXPECT_EQ(Homes(RegistryJavas(reader)), (Folders{L"C:\\u64", L"C:\\u32", L"C:\\m64-45", L"C:\\m64-91", L"C:\\m32"}));
}

// CurrentVersion moves its key to the front; the others keep their order, newest first. Each key
// has a folder of its own, so that no folder named twice hides the order.
TEST(RegistryJavas, PutsTheCurrentVersionFirstAndKeepsTheOthersInOrder) {
    const struct {
        const wchar_t* current;
        Folders expected;
    } cases[] = {
        {L"11", {L"C:\\jdk-11", L"C:\\jdk-21", L"C:\\jdk-17"}},
        {L"17", {L"C:\\jdk-17", L"C:\\jdk-21", L"C:\\jdk-11"}},
        {L"21", {L"C:\\jdk-21", L"C:\\jdk-17", L"C:\\jdk-11"}},
        {L"8", {L"C:\\jdk-21", L"C:\\jdk-17", L"C:\\jdk-11"}},  // no such key
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "CurrentVersion " << row.current);
        FakeRegistry registry;
        for (const wchar_t* version : {L"11", L"17", L"21"}) {
            registry.AddValue(kMachine64, std::wstring(L"SOFTWARE\\JavaSoft\\JDK\\") + version, L"JavaHome",
                              std::wstring(L"C:\\jdk-") + version);
        }
        registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK", L"CurrentVersion", row.current);
        RegistryOnly reader(registry);
        EXPECT_EQ(Homes(RegistryJavas(reader)), row.expected);
    }
}

TEST(IsNewerVersionName, ComparesTheNumbersInTheName) {
    const struct {
        std::wstring newer, older;
    } cases[] = {
        {L"17", L"1.8"},
        {L"1.8.0_301", L"1.8.0_45"},
        {L"1.8.0_91", L"1.8.0_45"},
        {L"17.0.10", L"17.0.9"},
        {L"zulu-17", L"zulu-8"},
        {L"100000000000000000000", L"99999999999999999999"},
        {L"11.0.2", L"11"},
        {L"6", L"05"},  // leading zeros count for nothing
        {L"1.8.0_10", L"1.8.0_009"},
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
