// The run sequence choosing a Java for each file, over the recording fake: what it reads to
// choose, which Java runs, and what the console is given to say.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_platform.h"
#include "printers.h"
#include "run_launcher.h"
#include "zip_builder.h"

namespace classdrop {
namespace {

using fakes::FakePlatform;
using fakes::InterpreterRun;

const std::wstring kScript = L"C:\\Users\\ada\\AppData\\Local\\Temp\\$$temp$$4242-0000000000000001.bat";
const RegistryScope kMachine64{RegistryHive::LocalMachine, RegistryView::Bits64};

// A class file of this version that declares `Hello`.
std::vector<std::uint8_t> ClassOfVersion(std::uint16_t major, std::uint16_t minor = 0) {
    return fixtures::MinimalClassFile(L"Hello", major, minor);
}

// A platform with nothing on PATH, and a dropped file.
FakePlatform Dropping(const std::wstring& path, std::vector<std::uint8_t> bytes) {
    FakePlatform platform;
    platform.commandLine = L"classdrop.exe \"" + path + L"\"";
    platform.readableFiles = {path};
    platform.fileBytes = {{path, std::move(bytes)}};
    platform.programs = {};
    platform.environment[L"PATH"] = L"C:\\Windows\\system32";
    return platform;
}

// An installation: <home>\bin\java.exe, a release file when given, javac.exe for a JDK.
std::wstring Install(FakePlatform& platform, const std::wstring& home, std::optional<std::string> javaVersion,
                     bool jdk = true) {
    const std::wstring java = home + L"\\bin\\java.exe";
    platform.programs.insert(java);
    if (jdk) platform.programs.insert(home + L"\\bin\\javac.exe");
    if (javaVersion) platform.fileBytes[home + L"\\release"] = fakes::Bytes("JAVA_VERSION=\"" + *javaVersion + "\"\r\n");
    return java;
}

const EnvironmentEntry* Variable(const std::vector<EnvironmentEntry>& environment, const std::wstring& name) {
    const auto found = std::find_if(environment.begin(), environment.end(),
                                    [&](const EnvironmentEntry& entry) { return entry.Name == name; });
    return found == environment.end() ? nullptr : &*found;
}

std::wstring JavaThatRan(const FakePlatform& platform) {
    if (platform.runs.size() != 1) return L"(" + std::to_wstring(platform.runs.size()) + L" runs)";
    const EnvironmentEntry* java = Variable(platform.runs[0].Environment, L"CLASSDROP_JAVA");
    return java ? java->Value : L"(none)";
}

std::string ScriptThatRan(const FakePlatform& platform) {
    return platform.runs.size() == 1 ? platform.runs[0].FilesAtStart.at(kScript) : "";
}

TEST(ChoosingJava, TheCommonCaseReadsOnlyTheFirstJavasReleaseFile) {
    const struct {
        const char* name;
        std::wstring dropped;
        std::vector<std::uint8_t> bytes;
        std::vector<std::wstring> opened;
    } cases[] = {
        {"a class", L"C:\\Work\\Hello.class", ClassOfVersion(61), {fakes::kFakeJavaRelease}},
        {"a jar", L"C:\\Work\\App.jar",
         fixtures::ZipBuilder().Add("META-INF/MANIFEST.MF", "Main-Class: A\n").Add("A.class", "\xCA\xFE\xBA\xBE\0\0\0\x34").Bytes(),
         {L"C:\\Work\\App.jar", fakes::kFakeJavaRelease}},
        {"a source file", L"C:\\Work\\Hello.java", {}, {fakes::kFakeJavaRelease}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;  // the JDK 17 on PATH, with its release file
        platform.commandLine = L"classdrop.exe " + row.dropped;
        platform.readableFiles = {row.dropped};
        platform.fileBytes[row.dropped] = row.bytes;
        platform.fileBytes.erase(L"C:\\Work\\Hello.java");

        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        EXPECT_EQ(JavaThatRan(platform), fakes::kFakeJava);
        EXPECT_EQ(platform.openedFiles, row.opened);
        EXPECT_TRUE(platform.registryKeysRead.empty());
        EXPECT_TRUE(platform.listedFolders.empty());
        EXPECT_TRUE(platform.versionBlocksRead.empty());
        // Nothing new in the console.
        EXPECT_EQ(ScriptThatRan(platform).find("Note"), std::string::npos);
        EXPECT_EQ(Variable(platform.runs[0].Environment, L"CLASSDROP_HOME_1"), nullptr);
    }
}

TEST(ChoosingJava, RunsTheFirstJavaKnownToRunTheFile) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> classFile;
        void (*arrange)(FakePlatform&);
        std::wstring expected;  // the java.exe that runs
        bool note;              // the console says why the first was passed over
    };
    const Case cases[] = {
        {"PATH too old, JAVA_HOME new enough", ClassOfVersion(61),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\Windows;C:\\jre8\\bin";
             Install(p, L"C:\\jre8", "1.8.0_392", false);
             p.environment[L"JAVA_HOME"] = L"C:\\jdk-21";
             Install(p, L"C:\\jdk-21", "21.0.2");
         },
         L"C:\\jdk-21\\bin\\java.exe", true},
        {"PATH new enough, a newer one elsewhere", ClassOfVersion(61),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\jdk-17\\bin";
             Install(p, L"C:\\jdk-17", "17.0.9");
             p.environment[L"JAVA_HOME"] = L"C:\\jdk-21";
             Install(p, L"C:\\jdk-21", "21");
         },
         L"C:\\jdk-17\\bin\\java.exe", false},
        {"known before unknown", ClassOfVersion(65),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\tools\\bin";
             Install(p, L"C:\\tools", std::nullopt);
             p.environment[L"JAVA_HOME"] = L"C:\\jdk-21";
             Install(p, L"C:\\jdk-21", "21");
         },
         L"C:\\jdk-21\\bin\\java.exe", true},
        {"nothing tells: the first runs, as java decides", ClassOfVersion(65),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\tools\\bin;C:\\other\\bin";
             Install(p, L"C:\\tools", std::nullopt);
             Install(p, L"C:\\other", std::nullopt);
         },
         L"C:\\tools\\bin\\java.exe", false},
        {"the release from java.exe's version block", ClassOfVersion(65),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\old\\bin;C:\\new\\bin";
             p.versionBlocks[Install(p, L"C:\\old", std::nullopt)] = {8, 0};
             p.versionBlocks[Install(p, L"C:\\new", std::nullopt)] = {21, 0};
         },
         L"C:\\new\\bin\\java.exe", true},
        {"the release file before the version block", ClassOfVersion(65),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\a\\bin;C:\\b\\bin";
             p.versionBlocks[Install(p, L"C:\\a", "17.0.1")] = {21, 0};
             Install(p, L"C:\\b", "21.0.1");
         },
         L"C:\\b\\bin\\java.exe", true},
        {"the release from the registry key's name", ClassOfVersion(65),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\jre8\\bin";
             Install(p, L"C:\\jre8", "1.8.0_392");
             Install(p, L"D:\\Java\\current", std::nullopt);
             p.registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK\\21.0.1", L"JavaHome", L"D:\\Java\\current");
         },
         L"D:\\Java\\current\\bin\\java.exe", true},
        {"the release from the folder's name, newest folder first", ClassOfVersion(61),
         [](FakePlatform& p) {
             p.environment[L"ProgramW6432"] = L"C:\\Program Files";
             p.environment[L"ProgramFiles"] = L"C:\\Program Files (x86)";
             p.environment[L"ProgramFiles(x86)"] = L"C:\\Program Files (x86)";
             p.subfolders[L"C:\\Program Files\\Eclipse Adoptium"] = {L"jdk-8.0.392.8-hotspot", L"jdk-17.0.9.9-hotspot",
                                                                    L"jdk-21.0.2.13-hotspot"};
             Install(p, L"C:\\Program Files\\Eclipse Adoptium\\jdk-8.0.392.8-hotspot", std::nullopt);
             Install(p, L"C:\\Program Files\\Eclipse Adoptium\\jdk-17.0.9.9-hotspot", std::nullopt);
             Install(p, L"C:\\Program Files\\Eclipse Adoptium\\jdk-21.0.2.13-hotspot", std::nullopt);
         },
         L"C:\\Program Files\\Eclipse Adoptium\\jdk-21.0.2.13-hotspot\\bin\\java.exe", false},
        {"a Java in the IDE's download folder", ClassOfVersion(65),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\jdk-17\\bin";
             Install(p, L"C:\\jdk-17", "17");
             p.environment[L"USERPROFILE"] = L"C:\\Users\\ada";
             p.subfolders[L"C:\\Users\\ada\\.jdks"] = {L"corretto-21.0.1"};
             Install(p, L"C:\\Users\\ada\\.jdks\\corretto-21.0.1", "21.0.1");
         },
         L"C:\\Users\\ada\\.jdks\\corretto-21.0.1\\bin\\java.exe", true},
        {"a Scoop app", ClassOfVersion(65),
         [](FakePlatform& p) {
             p.environment[L"USERPROFILE"] = L"C:\\Users\\ada";
             p.subfolders[L"C:\\Users\\ada\\scoop\\apps"] = {L"7zip", L"temurin21-jdk"};
             Install(p, L"C:\\Users\\ada\\scoop\\apps\\temurin21-jdk\\current", "21.0.2");
         },
         L"C:\\Users\\ada\\scoop\\apps\\temurin21-jdk\\current\\bin\\java.exe", false},
        {"a link is judged by its target", ClassOfVersion(61),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\ProgramData\\Oracle\\Java\\javapath";
             p.links[L"C:\\ProgramData\\Oracle\\Java\\javapath\\java.exe"] = Install(p, L"C:\\Java\\jre8", "1.8.0_391", false);
             p.environment[L"JAVA_HOME"] = L"C:\\jdk-17";
             Install(p, L"C:\\jdk-17", "17");
         },
         L"C:\\jdk-17\\bin\\java.exe", true},
        {"a link whose target is gone is passed over", ClassOfVersion(61),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\ProgramData\\Oracle\\Java\\javapath;C:\\tools\\bin";
             p.links[L"C:\\ProgramData\\Oracle\\Java\\javapath\\java.exe"] = L"C:\\Java\\gone\\bin\\java.exe";
             Install(p, L"C:\\tools", std::nullopt);
         },
         L"C:\\tools\\bin\\java.exe", false},
        {"a link to a Java found again is named once", ClassOfVersion(61),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\ProgramData\\Oracle\\Java\\javapath";
             p.links[L"C:\\ProgramData\\Oracle\\Java\\javapath\\java.exe"] = Install(p, L"C:\\jdk-17", "17");
             p.environment[L"JAVA_HOME"] = L"C:\\jdk-17";
         },
         L"C:\\ProgramData\\Oracle\\Java\\javapath\\java.exe", false},
        // 32-bit Windows has no ProgramW6432: its one Program Files is ProgramFiles.
        {"ProgramFiles without ProgramW6432", ClassOfVersion(61),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\jre8\\bin";
             Install(p, L"C:\\jre8", "1.8.0_392", false);
             p.environment[L"ProgramFiles"] = L"C:\\Program Files";
             p.subfolders[L"C:\\Program Files\\Java"] = {L"jdk-21"};
             Install(p, L"C:\\Program Files\\Java\\jdk-21", "21.0.2");
         },
         L"C:\\Program Files\\Java\\jdk-21\\bin\\java.exe", true},
        {"preview: exactly the release", ClassOfVersion(65, 0xFFFF),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\jdk-22\\bin;C:\\jdk-21\\bin";
             Install(p, L"C:\\jdk-22", "22");
             Install(p, L"C:\\jdk-21", "21.0.1");
         },
         L"C:\\jdk-21\\bin\\java.exe", true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform = Dropping(L"C:\\Work\\Hello.class", row.classFile);
        row.arrange(platform);

        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        EXPECT_EQ(JavaThatRan(platform), row.expected);
        const std::string script = ScriptThatRan(platform);
        EXPECT_EQ(script.starts_with("@echo Note: the first Java found"), row.note) << script;
        const bool preview = row.classFile[5] == 0xFF;
        EXPECT_EQ(script.find("--enable-preview") != std::string::npos, preview) << script;
        EXPECT_TRUE(platform.shownErrors.empty());
        EXPECT_TRUE(platform.files.empty());
    }
}

TEST(ChoosingJava, ExplainsAndExitsWithEightWhenEveryJavaIsKnownNotToRunTheFile) {
    FakePlatform platform = Dropping(L"C:\\Work\\Hello.class", ClassOfVersion(65));
    platform.environment[L"PATH"] = L"C:\\jre8\\bin";
    Install(platform, L"C:\\jre8", "1.8.0_392");
    platform.environment[L"JAVA_HOME"] = L"C:\\My JDK";
    Install(platform, L"C:\\My JDK", "17.0.9");

    EXPECT_EQ(RunLauncher(platform), ExitCode::NoFittingJava);
    ASSERT_EQ(platform.runs.size(), 1u);
    EXPECT_EQ(platform.runs[0].FilesAtStart.at(kScript),
              "@echo This class needs Java 21 or later, and no Java found can run it:\r\n"
              "@echo   Java 8 in \"%CLASSDROP_HOME_1%\"\r\n"
              "@echo   Java 17 in \"%CLASSDROP_HOME_2%\"\r\n"
              "@echo To run it, install Java 21 or later, or set JAVA_HOME to the folder of one, and drop the file again.\r\n"
              "@echo(\r\n@pause\r\n@exit\r\n");
    EXPECT_EQ(platform.runs[0].Environment,
              (std::vector<EnvironmentEntry>{{L"CLASSDROP_HOME_1", L"C:\\jre8"}, {L"CLASSDROP_HOME_2", L"C:\\My JDK"}}));
    EXPECT_TRUE(platform.files.empty()) << "the script was left behind";
    EXPECT_TRUE(platform.shownErrors.empty());
}

// What tells each Java's release, and which Javas are one: the list the console shows.
TEST(ChoosingJava, ListsEachInstallationOnceWithTheReleaseThatIsKnownOfIt) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> classFile;
        void (*arrange)(FakePlatform&);
        std::string listed;  // the lines about the Javas
        std::vector<EnvironmentEntry> homes;
    };
    const Case cases[] = {
        // The link lies in a folder of links, not in an installation: its target's is judged.
        {"a link on PATH, to a Java 8", ClassOfVersion(61),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\ProgramData\\Oracle\\Java\\javapath";
             p.links[L"C:\\ProgramData\\Oracle\\Java\\javapath\\java.exe"] = Install(p, L"C:\\Java\\jre8", "1.8.0_391", false);
         },
         "@echo   Java 8 in \"%CLASSDROP_HOME_1%\"\r\n", {{L"CLASSDROP_HOME_1", L"C:\\Java\\jre8"}}},
        {"a registry key's version, the folder without a release file", ClassOfVersion(65),
         [](FakePlatform& p) {
             Install(p, L"D:\\Java\\current", std::nullopt);
             p.registry.AddValue(kMachine64, L"SOFTWARE\\JavaSoft\\JDK\\17.0.1", L"JavaHome", L"D:\\Java\\current");
         },
         "@echo   Java 17 in \"%CLASSDROP_HOME_1%\"\r\n", {{L"CLASSDROP_HOME_1", L"D:\\Java\\current"}}},
        // Windows' names know no case: PATH and JAVA_HOME name one installation.
        {"one installation named in two letter cases", ClassOfVersion(61),
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\jre8\\bin";
             p.environment[L"JAVA_HOME"] = L"c:\\JRE8";
             Install(p, L"C:\\jre8", "1.8.0_392", false);
         },
         "@echo   Java 8 in \"%CLASSDROP_HOME_1%\"\r\n", {{L"CLASSDROP_HOME_1", L"C:\\jre8"}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform = Dropping(L"C:\\Work\\Hello.class", row.classFile);
        row.arrange(platform);

        EXPECT_EQ(RunLauncher(platform), ExitCode::NoFittingJava);
        const std::string script = ScriptThatRan(platform);
        const std::size_t list = script.find(":\r\n");
        ASSERT_NE(list, std::string::npos) << script;
        EXPECT_EQ(script.substr(list + 3, script.find("@echo To run it") - list - 3), row.listed) << script;
        EXPECT_EQ(platform.runs[0].Environment, row.homes);
    }
}

TEST(ChoosingJava, AJarWithoutAMainClassIsRefusedWithABox) {
    for (const auto& [name, jar] : std::vector<std::pair<const char*, std::vector<std::uint8_t>>>{
             {"no Main-Class", fixtures::ZipBuilder().Add("META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\n").Bytes()},
             {"no manifest", fixtures::ZipBuilder().Add("A.class", "\xCA\xFE\xBA\xBE").Bytes()}}) {
        SCOPED_TRACE(name);
        FakePlatform platform = Dropping(L"C:\\Work\\App.jar", jar);
        EXPECT_EQ(RunLauncher(platform), ExitCode::NotAClass);
        EXPECT_EQ(platform.shownErrors,
                  std::vector<std::wstring>{L"The following jar names no main class (Main-Class) in its manifest, so there "
                                            L"is nothing to run:\rC:\\Work\\App.jar"});
        EXPECT_TRUE(platform.runs.empty());
        EXPECT_TRUE(platform.files.empty());
        EXPECT_TRUE(platform.checkedPrograms.empty()) << "Java was looked for, though nothing can run";
    }
    // A jar that cannot be read as a zip runs as before: java says what is wrong with it.
    FakePlatform platform = Dropping(L"C:\\Work\\App.jar", {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
    Install(platform, L"C:\\jdk", "17");
    platform.environment[L"PATH"] = L"C:\\jdk\\bin";
    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(JavaThatRan(platform), L"C:\\jdk\\bin\\java.exe");
}

TEST(ChoosingJava, ASourceFileNeedsAJdk) {
    const struct {
        const char* name;
        void (*arrange)(FakePlatform&);
        std::wstring expected;  // empty: none
    } cases[] = {
        {"a runtime first on PATH, a JDK in JAVA_HOME",
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\jre17\\bin";
             Install(p, L"C:\\jre17", "17", false);
             p.environment[L"JAVA_HOME"] = L"C:\\jdk17";
             Install(p, L"C:\\jdk17", "17");
         },
         L"C:\\jdk17\\bin\\java.exe"},
        {"a JDK told by its release file's modules, without javac.exe",
         [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\jre17\\bin;C:\\image\\bin";
             Install(p, L"C:\\jre17", "17", false);
             Install(p, L"C:\\image", std::nullopt, false);
             p.fileBytes[L"C:\\image\\release"] = fakes::Bytes("JAVA_VERSION=\"21\"\nMODULES=\"java.base jdk.compiler\"\n");
         },
         L"C:\\image\\bin\\java.exe"},
        {"only a JDK 8", [](FakePlatform& p) {
             p.environment[L"PATH"] = L"C:\\jdk8\\bin";
             Install(p, L"C:\\jdk8", "1.8.0_392");
         },
         L""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform = Dropping(L"C:\\Work\\Hello.java", {});
        row.arrange(platform);
        EXPECT_EQ(RunLauncher(platform), row.expected.empty() ? ExitCode::NoFittingJava : ExitCode::Launched);
        if (!row.expected.empty()) {
            EXPECT_EQ(JavaThatRan(platform), row.expected);
        }
    }
}

TEST(ChoosingJava, ShowsTheChoiceWhenAsked) {
    FakePlatform platform = Dropping(L"C:\\Work\\Hello.class", ClassOfVersion(61));
    platform.environment[L"CLASSDROP_DEBUG"] = L"1";
    platform.environment[L"PATH"] = L"C:\\jdk-17\\bin";
    Install(platform, L"C:\\jdk-17", "17.0.9");
    platform.environment[L"JAVA_HOME"] = L"C:\\jre8";
    Install(platform, L"C:\\jre8", "1.8.0_392");

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(JavaThatRan(platform), L"C:\\jdk-17\\bin\\java.exe");
    EXPECT_TRUE(ScriptThatRan(platform).starts_with(
        "@echo Java choice: This class needs Java 17 or later.\r\n"
        "@echo Java choice: 1. Java 17 (from its release file) in \"%CLASSDROP_HOME_1%\": chosen\r\n"
        "@echo Java choice: 2. Java 8 (from its release file) in \"%CLASSDROP_HOME_2%\": too old\r\n"
        "@echo Uses: only what every Java has, as far as ClassDrop can tell.\r\n"
        "@set ERRORLEVEL=\r\n"
        "cd /d "))
        << ScriptThatRan(platform);
    // To show every Java, every place was looked at.
    EXPECT_FALSE(platform.registryKeysRead.empty());
}

TEST(ChoosingJava, EachFileOfADropGetsItsOwnJava) {
    FakePlatform platform = Dropping(L"C:\\Work\\Old.class", ClassOfVersion(52));
    platform.commandLine = L"classdrop.exe C:\\Work\\Old.class C:\\Work\\New.class C:\\Work\\Newest.class";
    platform.readableFiles = {L"C:\\Work\\Old.class", L"C:\\Work\\New.class", L"C:\\Work\\Newest.class"};
    platform.fileBytes[L"C:\\Work\\New.class"] = ClassOfVersion(65);
    platform.fileBytes[L"C:\\Work\\Newest.class"] = ClassOfVersion(69);
    platform.environment[L"PATH"] = L"C:\\jre8\\bin;C:\\jdk-21\\bin";
    Install(platform, L"C:\\jre8", "1.8.0_392");
    Install(platform, L"C:\\jdk-21", "21");

    EXPECT_EQ(RunLauncher(platform), ExitCode::NoFittingJava);
    ASSERT_EQ(platform.runs.size(), 3u);
    EXPECT_EQ(Variable(platform.runs[0].Environment, L"CLASSDROP_JAVA")->Value, L"C:\\jre8\\bin\\java.exe");
    EXPECT_EQ(Variable(platform.runs[1].Environment, L"CLASSDROP_JAVA")->Value, L"C:\\jdk-21\\bin\\java.exe");
    EXPECT_EQ(Variable(platform.runs[2].Environment, L"CLASSDROP_JAVA"), nullptr);
    EXPECT_TRUE(platform.files.empty());
}

// One file no Java found can run (8), one whose name cannot be given to java (9): the exit code
// says what is missing on the machine, 8, whichever file comes first.
TEST(ChoosingJava, NoFittingJavaOutweighsANameThatCannotPass) {
    const std::wstring tooNew = L"C:\\Work\\New.class";
    const std::wstring beetleJar = L"C:\\Work\\\u0416\u0443\u043a.jar";  // on a volume without short names
    for (const auto& [first, second] : {std::pair(tooNew, beetleJar), std::pair(beetleJar, tooNew)}) {
        SCOPED_TRACE(testing::Message() << "first " << first);
        FakePlatform platform = Dropping(tooNew, ClassOfVersion(65));
        platform.commandLine = L"classdrop.exe \"" + first + L"\" \"" + second + L"\"";
        platform.readableFiles.insert(beetleJar);
        platform.fileBytes[beetleJar] = fixtures::ZipBuilder().Add("META-INF/MANIFEST.MF", "Main-Class: A\n").Bytes();
        platform.environment[L"PATH"] = L"C:\\jre8\\bin";
        Install(platform, L"C:\\jre8", "1.8.0_392");

        EXPECT_EQ(RunLauncher(platform), ExitCode::NoFittingJava);
        // Each console said why its file did not run.
        ASSERT_EQ(platform.runs.size(), 2u);
        const std::map<std::wstring, std::string>& scripts = platform.runs[1].FilesAtStart;
        const std::wstring secondScript = L"C:\\Users\\ada\\AppData\\Local\\Temp\\$$temp$$4242-0000000000000002.bat";
        ASSERT_TRUE(scripts.contains(kScript) && scripts.contains(secondScript));
        const std::string& beetleScript = scripts.at(first == beetleJar ? kScript : secondScript);
        const std::string& classScript = scripts.at(first == beetleJar ? secondScript : kScript);
        EXPECT_TRUE(beetleScript.starts_with("@echo This file was not run")) << beetleScript;
        EXPECT_TRUE(classScript.starts_with("@echo This class needs Java 21")) << classScript;
        EXPECT_TRUE(platform.files.empty());
        EXPECT_TRUE(platform.shownErrors.empty());
    }
}

}  // namespace
}  // namespace classdrop
