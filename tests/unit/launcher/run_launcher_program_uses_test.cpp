// The run sequence looking at what a program uses, over the recording fake: the Java chosen for
// the modules it needs, an OpenJFX SDK lent to a Java without JavaFX, the jars beside it put on
// the class path, what is found nowhere, and what is read to find out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fake_platform.h"
#include "find_program_uses.h"
#include "printers.h"
#include "run_launcher.h"
#include "zip_builder.h"

namespace classdrop {
namespace {

using fakes::FakePlatform;

const std::wstring kScript = L"C:\\Users\\ada\\AppData\\Local\\Temp\\$$temp$$4242-0000000000000001.bat";
const std::wstring kWork = L"C:\\Work";
const std::wstring kHello = L"C:\\Work\\Hello.class";

const char* const kPlainModules = "java.base java.compiler java.desktop java.sql jdk.compiler";
const char* const kFxModules = "java.base java.desktop javafx.base javafx.controls javafx.graphics jdk.compiler";

// A platform with nothing on PATH, and Hello dropped, a Java 8 class referring to these classes.
FakePlatform Dropping(const std::vector<std::wstring>& references) {
    FakePlatform platform;
    platform.commandLine = L"classdrop.exe \"" + kHello + L"\"";
    platform.readableFiles = {kHello};
    std::vector<std::uint8_t> hello = fixtures::ClassFileReferring(L"Hello", references);
    hello[7] = 52;
    platform.fileBytes = {{kHello, hello}};
    platform.programs = {};
    platform.environment[L"PATH"] = L"";
    return platform;
}

// An installation on PATH: <home>\bin\java.exe and javac.exe, and a release file when given.
std::wstring Install(FakePlatform& platform, const std::wstring& home, std::optional<std::string> version,
                     std::optional<std::string> modules = std::nullopt) {
    const std::wstring java = home + L"\\bin\\java.exe";
    platform.programs.insert(java);
    platform.programs.insert(home + L"\\bin\\javac.exe");
    std::wstring& path = platform.environment[L"PATH"];
    path += (path.empty() ? L"" : L";") + home + L"\\bin";
    if (version) {
        std::string release = "JAVA_VERSION=\"" + *version + "\"\r\n";
        if (modules) release += "MODULES=\"" + *modules + "\"\r\n";
        platform.fileBytes[home + L"\\release"] = fakes::Bytes(release);
    }
    return java;
}

// A class file of the program's own, under the folder it was dropped in.
void Own(FakePlatform& platform, const std::wstring& binaryName, const std::vector<std::wstring>& references) {
    std::wstring path = kWork + L"\\" + binaryName + L".class";
    std::replace(path.begin(), path.end(), L'/', L'\\');
    platform.fileBytes[path] = fixtures::ClassFileReferring(binaryName, references);
}

// A jar beside the program holding these entries.
void Jar(FakePlatform& platform, const std::wstring& folder, const std::wstring& name, const std::vector<std::string>& entries) {
    fixtures::ZipBuilder jar;
    for (const std::string& entry : entries) jar.Add(entry, "\xCA\xFE\xBA\xBE");
    platform.fileBytes[folder + L"\\" + name] = jar.Bytes();
    platform.folderFiles[folder].push_back(name);
}

std::wstring Variable(const FakePlatform& platform, const std::wstring& name) {
    if (platform.runs.size() != 1) return L"(" + std::to_wstring(platform.runs.size()) + L" runs)";
    for (const EnvironmentEntry& entry : platform.runs[0].Environment) {
        if (entry.Name == name) return entry.Value;
    }
    return L"(unset)";
}

std::string Script(const FakePlatform& platform) {
    return platform.runs.size() == 1 ? platform.runs[0].FilesAtStart.at(kScript) : "";
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ProgramUses, AClassThatUsesOnlyTheJdkReadsNothingMore) {
    FakePlatform platform = Dropping({L"java/lang/Object", L"java/util/List", L"javax/swing/JFrame", L"org/w3c/dom/Node"});
    Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(platform.openedFiles, std::vector<std::wstring>{L"C:\\jdk-17\\release"});
    EXPECT_TRUE(platform.listedFolders.empty());
    EXPECT_EQ(Variable(platform, L"CLASSPATH"), L"(unset)");
    EXPECT_FALSE(Has(Script(platform), "Note"));
}

TEST(ProgramUses, TheJavaThatHasTheModulesRuns) {
    struct Case {
        const char* name;
        std::vector<std::wstring> references;
        void (*arrange)(FakePlatform&);
        std::wstring expected;      // the java.exe that runs
        std::string javaLine;       // part of the line that runs java
        std::string note;           // part of the note, or "" for none
    };
    const Case cases[] = {
        {"JavaFX: a 17 without it first, one with it second",
         {L"javafx/application/Application", L"javafx/scene/control/Button"},
         [](FakePlatform& p) {
             Install(p, L"C:\\jdk-17", "17.0.9", kPlainModules);
             Install(p, L"C:\\jdk-17-fx", "17.0.9", kFxModules);
         },
         L"C:\\jdk-17-fx\\bin\\java.exe", "\"%CLASSDROP_JAVA%\" \"%CLASSDROP_CLASS%\"",
         "is Java 17 without JavaFX, and this class needs Java 8 or later and uses JavaFX; Java 17 runs it instead."},
        {"JavaFX in a Java 8's jfxrt.jar",
         {L"javafx/application/Application"},
         [](FakePlatform& p) {
             Install(p, L"C:\\jdk-17", "17.0.9", kPlainModules);
             Install(p, L"C:\\jre8", "1.8.0_392");
             p.programs.insert(L"C:\\jre8\\lib\\ext\\jfxrt.jar");
         },
         L"C:\\jre8\\bin\\java.exe", "", ""},
        {"JAXB: a Java 8 after a 17", {L"javax/xml/bind/JAXBContext"},
         [](FakePlatform& p) {
             Install(p, L"C:\\jdk-17", "17.0.9", kPlainModules);
             Install(p, L"C:\\jre8", "1.8.0_392");
         },
         L"C:\\jre8\\bin\\java.exe", "", "is Java 17 without JAXB"},
        {"JAXB on a Java 9: resolved only when asked", {L"javax/xml/bind/JAXBContext"},
         [](FakePlatform& p) { Install(p, L"C:\\jdk-9", "9.0.4", "java.base java.se.ee java.xml.bind jdk.compiler"); },
         L"C:\\jdk-9\\bin\\java.exe", "\"%CLASSDROP_JAVA%\" --add-modules java.xml.bind \"%CLASSDROP_CLASS%\"", ""},
        {"JAXB on a Java 10, which asks too", {L"javax/xml/bind/JAXBContext"},
         [](FakePlatform& p) { Install(p, L"C:\\jdk-10", "10.0.2", "java.base java.se.ee java.xml.bind jdk.compiler"); },
         L"C:\\jdk-10\\bin\\java.exe", "\"%CLASSDROP_JAVA%\" --add-modules java.xml.bind \"%CLASSDROP_CLASS%\"", ""},
        {"JAXB on a Java 8: there from the start", {L"javax/xml/bind/JAXBContext"},
         [](FakePlatform& p) { Install(p, L"C:\\jre8", "1.8.0_392"); },
         L"C:\\jre8\\bin\\java.exe", "\"%CLASSDROP_JAVA%\" \"%CLASSDROP_CLASS%\"", ""},
        {"Nashorn: a 14 after a 17", {L"jdk/nashorn/api/scripting/NashornScriptEngineFactory"},
         [](FakePlatform& p) {
             Install(p, L"C:\\jdk-17", "17.0.9", kPlainModules);
             Install(p, L"C:\\jdk-14", "14.0.2", "java.base java.scripting jdk.scripting.nashorn");
         },
         L"C:\\jdk-14\\bin\\java.exe", "", "without Nashorn"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform = Dropping(row.references);
        row.arrange(platform);

        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        EXPECT_EQ(Variable(platform, L"CLASSDROP_JAVA"), row.expected);
        if (!row.javaLine.empty()) {
            EXPECT_TRUE(Has(Script(platform), row.javaLine)) << Script(platform);
        }
        if (!row.note.empty()) {
            EXPECT_TRUE(Has(Script(platform), row.note)) << Script(platform);
        }
    }
}

TEST(ProgramUses, AJarPackagedForJavaFxRunsOnAJavaWithJavaFx) {
    const std::wstring jar = L"C:\\Work\\App.jar";
    const std::vector<std::uint8_t> mainClass = fixtures::ClassFileReferring(L"app/Main", {L"java/lang/Object"});
    for (const bool packagedForJavaFx : {false, true}) {
        SCOPED_TRACE(packagedForJavaFx ? "JavaFX-Application-Class" : "a plain jar");
        FakePlatform platform;
        platform.commandLine = L"classdrop.exe \"" + jar + L"\"";
        platform.readableFiles = {jar};
        platform.programs = {};
        platform.environment[L"PATH"] = L"";
        platform.fileBytes = {{jar, fixtures::ZipBuilder()
                                        .Add("META-INF/MANIFEST.MF", std::string("Main-Class: app.Main\n") +
                                                                         (packagedForJavaFx ? "JavaFX-Application-Class: app.Fx\n" : ""))
                                        .Add("app/Main.class", std::string(mainClass.begin(), mainClass.end()))
                                        .Bytes()}};
        Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);
        Install(platform, L"C:\\jdk-17-fx", "17.0.9", kFxModules);

        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        EXPECT_EQ(Variable(platform, L"CLASSDROP_JAVA"), packagedForJavaFx ? L"C:\\jdk-17-fx\\bin\\java.exe" : L"C:\\jdk-17\\bin\\java.exe");
    }
}

TEST(ProgramUses, AnOpenJfxSdkLendsItsModulesToAJavaWithoutJavaFx) {
    FakePlatform platform = Dropping({L"javafx/application/Application", L"javafx/scene/control/Label"});
    platform.environment[L"USERPROFILE"] = L"C:\\Users\\ada";
    Install(platform, L"C:\\jdk-11", "11.0.22", kPlainModules);  // too old for the newer SDK
    Install(platform, L"C:\\jdk-21", "21.0.2", kPlainModules);
    const std::wstring downloads = L"C:\\Users\\ada\\Downloads";
    platform.subfolders[downloads] = {L"javafx-sdk-17.0.2", L"javafx-sdk-21.0.2", L"other"};
    for (const char* version : {"17.0.2", "21.0.2"}) {
        const std::wstring lib = downloads + L"\\javafx-sdk-" + std::wstring(version, version + std::strlen(version)) + L"\\lib";
        platform.programs.insert(lib + L"\\javafx.base.jar");
        platform.fileBytes[lib + L"\\javafx.properties"] = fakes::Bytes(std::string("javafx.version=") + version + "\n");
    }

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    // The newest SDK first: JavaFX 21 needs Java 17, so the 21 runs it, not the 11 found first.
    EXPECT_EQ(Variable(platform, L"CLASSDROP_JAVA"), L"C:\\jdk-21\\bin\\java.exe");
    EXPECT_EQ(Variable(platform, L"CLASSDROP_MODULE_PATH"), downloads + L"\\javafx-sdk-21.0.2\\lib");
    EXPECT_TRUE(Has(Script(platform), "\"%CLASSDROP_JAVA%\" --module-path \"%CLASSDROP_MODULE_PATH%\" --add-modules "
                                      "javafx.controls,javafx.graphics \"%CLASSDROP_CLASS%\""))
        << Script(platform);
    EXPECT_TRUE(Has(Script(platform), "Note: no Java found has JavaFX, which this class uses; Java 21 in "
                                      "\"%CLASSDROP_HOME_2%\" runs it with the OpenJFX SDK"));
}

TEST(ProgramUses, WhenNothingFitsTheConsoleNamesWhatIsMissing) {
    FakePlatform platform = Dropping({L"javafx/application/Application"});
    Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);
    Install(platform, L"C:\\jdk-21", "21.0.2", kPlainModules);

    EXPECT_EQ(RunLauncher(platform), ExitCode::NoFittingJava);
    const std::string script = Script(platform);
    EXPECT_TRUE(Has(script, "This class needs Java 8 or later and uses JavaFX, and no Java found can run it:")) << script;
    EXPECT_TRUE(Has(script, "Java 17 in \"%CLASSDROP_HOME_1%\": without JavaFX"));
    EXPECT_TRUE(Has(script, "Java 21 in \"%CLASSDROP_HOME_2%\": without JavaFX"));
    EXPECT_TRUE(Has(script, "OpenJFX SDK"));
    EXPECT_TRUE(Has(script, "PATH_TO_FX"));
}

TEST(ProgramUses, JarsBesideTheProgramThatHoldItsClassesGoOnTheClassPath) {
    FakePlatform platform = Dropping({L"org/example/Util", L"app/Helper", L"edu/princeton/cs/algs4/StdOut"});
    Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);
    Own(platform, L"app/Helper", {L"com/mysql/cj/jdbc/Driver"});  // the program's own, using a driver
    Jar(platform, kWork, L"algs4.jar", {"edu/princeton/cs/algs4/StdOut.class"});
    Jar(platform, kWork, L"unrelated.jar", {"com/other/Thing.class"});
    Jar(platform, kWork + L"\\lib", L"util.jar", {"META-INF/MANIFEST.MF", "org/example/Util.class"});
    Jar(platform, kWork + L"\\libs", L"mysql.jar", {"com/mysql/cj/jdbc/Driver.class"});

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(Variable(platform, L"CLASSPATH"), L".;algs4.jar;lib\\util.jar;libs\\mysql.jar");
    EXPECT_FALSE(Has(Script(platform), "Note"));
}

TEST(ProgramUses, TheUsersClassPathStaysAfterTheJars) {
    FakePlatform platform = Dropping({L"org/example/Util"});
    Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);
    platform.environment[L"CLASSPATH"] = L"C:\\mine\\lib.jar";
    Jar(platform, kWork + L"\\lib", L"util.jar", {"org/example/Util.class"});

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(Variable(platform, L"CLASSPATH"), L".;lib\\util.jar;C:\\mine\\lib.jar");
}

TEST(ProgramUses, WhatIsFoundNowhereIsNamedAndJavaStillRuns) {
    FakePlatform platform = Dropping({L"org/example/Gone", L"org/example/Util", L"a/B", L"c/D"});
    Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);
    Jar(platform, kWork + L"\\lib", L"util.jar", {"org/example/Util.class"});

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(Variable(platform, L"CLASSDROP_MISSING"), L"a.B, c.D and org.example.Gone");
    const std::string script = Script(platform);
    EXPECT_TRUE(Has(script, "@echo Note: this class uses \"%CLASSDROP_MISSING%\", found neither in the JDK, nor under "
                            "\"%CLASSDROP_FOLDER%\", nor in the jars there and in its lib and libs folders."))
        << script;
    EXPECT_LT(script.find("Note: this class uses"), script.find("cd /d"));
}

TEST(ProgramUses, CLASSDROP_DEBUGSaysWhichModulesEachJavaHas) {
    FakePlatform platform = Dropping({L"javafx/scene/control/Button", L"javafx/scene/web/WebView"});
    platform.environment[L"CLASSDROP_DEBUG"] = L"1";
    Install(platform, L"C:\\jdk-17", "17.0.9", kFxModules);  // no javafx.web
    Install(platform, L"C:\\tools", std::nullopt);               // nothing tells

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    const std::string script = Script(platform);
    EXPECT_TRUE(Has(script, "1. Java 17 (from its release file) in \"%CLASSDROP_HOME_1%\": without JavaFX; of the modules "
                            "used it has javafx.controls, not javafx.web\r\n"))
        << script;
    EXPECT_TRUE(Has(script, "2. a Java of unknown release (nothing tells) in \"%CLASSDROP_HOME_2%\": chosen: its release is "
                            "unknown, and no Java found is known to run the file; of the modules used it has none, and "
                            "cannot tell of javafx.controls, javafx.web\r\n"))
        << script;
}

TEST(ProgramUses, AJarOfTheApiItselfStandsInForARemovedModule) {
    FakePlatform platform = Dropping({L"javax/xml/bind/JAXBContext"});
    Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);
    Jar(platform, kWork + L"\\lib", L"jaxb-api.jar", {"javax/xml/bind/JAXBContext.class"});

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(Variable(platform, L"CLASSDROP_JAVA"), L"C:\\jdk-17\\bin\\java.exe");
    EXPECT_EQ(Variable(platform, L"CLASSPATH"), L".;lib\\jaxb-api.jar");
}

TEST(ProgramUses, TheProgramsOwnClassesAreFollowed) {
    // Hello -> app/Window -> app/Chart, which uses JavaFX; app/Window's inner class is read too.
    FakePlatform platform = Dropping({L"app/Window"});
    Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);
    Install(platform, L"C:\\jdk-21-fx", "21.0.2", kFxModules);
    Own(platform, L"app/Window", {L"app/Window$1", L"Hello"});
    Own(platform, L"app/Window$1", {L"app/Chart"});
    Own(platform, L"app/Chart", {L"javafx/scene/chart/LineChart", L"app/Window"});

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(Variable(platform, L"CLASSDROP_JAVA"), L"C:\\jdk-21-fx\\bin\\java.exe");
}

TEST(ProgramUses, PastTheBoundTheProgramRunsAsThoughNothingWasLookedAt) {
    // A chain of own classes one longer than what is read; the last uses JavaFX.
    FakePlatform platform = Dropping({L"p/C0"});
    Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);
    Install(platform, L"C:\\jdk-17-fx", "17.0.9", kFxModules);
    const std::size_t chain = kMostProgramClasses + 1;
    for (std::size_t i = 0; i < chain; ++i) {
        Own(platform, L"p/C" + std::to_wstring(i),
            {i + 1 < chain ? L"p/C" + std::to_wstring(i + 1) : std::wstring(L"javafx/scene/Scene")});
    }

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(Variable(platform, L"CLASSDROP_JAVA"), L"C:\\jdk-17\\bin\\java.exe");
    EXPECT_FALSE(Has(Script(platform), "Note"));

    // One class fewer, and the whole chain is read: the Java with JavaFX runs it.
    platform = Dropping({L"p/C1"});
    Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);
    Install(platform, L"C:\\jdk-17-fx", "17.0.9", kFxModules);
    for (std::size_t i = 1; i < chain; ++i) {
        Own(platform, L"p/C" + std::to_wstring(i),
            {i + 1 < chain ? L"p/C" + std::to_wstring(i + 1) : std::wstring(L"javafx/scene/Scene")});
    }
    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(Variable(platform, L"CLASSDROP_JAVA"), L"C:\\jdk-17-fx\\bin\\java.exe");
}

TEST(ProgramUses, CLASSDROP_DEBUGListsWhatTheProgramUses) {
    FakePlatform platform = Dropping({L"org/example/Util", L"javax/xml/bind/JAXBContext", L"org/x/Gone"});
    platform.environment[L"CLASSDROP_DEBUG"] = L"1";
    Install(platform, L"C:\\jre8", "1.8.0_392");
    Jar(platform, kWork + L"\\lib", L"util.jar", {"org/example/Util.class"});

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    const std::string script = Script(platform);
    EXPECT_TRUE(Has(script, "@echo Uses: modules not every Java has: java.xml.bind.")) << script;
    EXPECT_TRUE(Has(script, "@echo Uses: \"%CLASSDROP_JAR_1%\" on the class path: it holds \"%CLASSDROP_JAR_FOR_1%\"."));
    EXPECT_TRUE(Has(script, "@echo Uses: found nowhere: \"%CLASSDROP_MISSING%\"."));
    EXPECT_TRUE(Has(script, "@echo Java choice: 1. Java 8 (from its release file) in \"%CLASSDROP_HOME_1%\": chosen; of the "
                            "modules used it has java.xml.bind\r\n"))
        << script;
    EXPECT_EQ(Variable(platform, L"CLASSDROP_JAR_1"), L"lib\\util.jar");
    EXPECT_EQ(Variable(platform, L"CLASSDROP_JAR_FOR_1"), L"org.example.Util");
}

// Hello.java dropped, holding `text`, with Hello.class beside it when asked.
FakePlatform DroppingSource(const std::string& text, bool classBeside) {
    const std::wstring source = L"C:\\Work\\Hello.java";
    FakePlatform platform;
    platform.commandLine = L"classdrop.exe \"" + source + L"\"";
    platform.readableFiles = {source};
    platform.fileBytes = {{source, fakes::Bytes(text)}};
    if (classBeside) platform.fileBytes[kHello] = fixtures::MinimalClassFile(L"Hello");
    platform.programs = {};
    platform.environment[L"PATH"] = L"";
    return platform;
}

TEST(ProgramUses, ASourceBesideItsClassIsNotRefused) {
    const std::string hello = "public class Hello { public static void main(String[] a) {} }\n";
    struct Case {
        const char* name;
        bool classBeside;
        std::wstring classPath;
        std::vector<const char*> javas;  // releases, in the order found
        std::wstring expected;           // the java.exe that runs
        std::wstring classPathSet;       // the CLASSPATH the launcher sets; "(unset)" leaves the user's
        bool note;
    };
    const Case cases[] = {
        {"JDK 11 first, a 17 found later runs it", true, L"", {"11.0.22", "17.0.9"}, L"C:\\jdk-17.0.9\\bin\\java.exe",
         L"(unset)", true},
        {"only JDK 11: the folder stays off the class path", true, L"", {"11.0.22"}, L"C:\\jdk-11.0.22\\bin\\java.exe",
         L"C:\\jdk-11.0.22\\bin", false},
        {"only JDK 11, the user's class path kept without the folder", true, L".;C:\\lib\\x.jar", {"11.0.22"},
         L"C:\\jdk-11.0.22\\bin\\java.exe", L"C:\\lib\\x.jar", false},
        {"no class file beside it", false, L"", {"11.0.22", "17.0.9"}, L"C:\\jdk-11.0.22\\bin\\java.exe", L"(unset)", false},
        {"a class path without the folder", true, L"C:\\lib\\x.jar", {"11.0.22", "17.0.9"},
         L"C:\\jdk-11.0.22\\bin\\java.exe", L"(unset)", false},
        {"JDK 17 first", true, L"", {"17.0.9", "11.0.22"}, L"C:\\jdk-17.0.9\\bin\\java.exe", L"(unset)", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform = DroppingSource(hello, row.classBeside);
        if (!row.classPath.empty()) platform.environment[L"CLASSPATH"] = row.classPath;
        for (const char* release : row.javas) {
            Install(platform, L"C:\\jdk-" + std::wstring(release, release + std::strlen(release)), release, kPlainModules);
        }
        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        EXPECT_EQ(Variable(platform, L"CLASSDROP_JAVA"), row.expected);
        EXPECT_EQ(Variable(platform, L"CLASSPATH"), row.classPathSet);
        EXPECT_EQ(Has(Script(platform), "Note: JDK 11 refuses a source file whose class file is beside it; JDK 17 runs it instead."),
                  row.note)
            << Script(platform);
    }
}

TEST(ProgramUses, AUtf8SourceIsReadAsUtf8BeforeJava18) {
    const std::string text = "public class Hello { public static void main(String[] a) { System.out.println(\"\xC3\xA9t\xC3\xA9\"); } }";
    const struct {
        const char* name;
        std::string source;
        const char* release;
        bool utf8;
    } cases[] = {
        {"UTF-8 on 17", text, "17.0.9", true},
        {"UTF-8 on 11", text, "11.0.22", true},
        {"UTF-8 on 18: its default already", text, "18.0.2", false},
        {"ASCII on 17", "public class Hello {}", "17.0.9", false},
        {"Windows-1252 bytes on 17: not UTF-8", "class Hello { String s = \"\xE9\"; }", "17.0.9", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform = DroppingSource(row.source, false);
        Install(platform, L"C:\\jdk", row.release, kPlainModules);
        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        EXPECT_EQ(Has(Script(platform), "\"%CLASSDROP_JAVA%\" -Dfile.encoding=UTF-8 \"%CLASSDROP_FILE%\""), row.utf8)
            << Script(platform);
    }
}

TEST(ProgramUses, ASourcesImportsCountAsWhatItUses) {
    FakePlatform platform = DroppingSource(
        "import javafx.application.Application;\n// import javax.xml.bind.JAXBContext;\nimport org.example.*;\n"
        "public class Hello extends Application {}\n",
        false);
    Install(platform, L"C:\\jdk-17", "17.0.9", kPlainModules);
    Install(platform, L"C:\\jdk-17-fx", "17.0.9", kFxModules);
    Jar(platform, kWork + L"\\lib", L"example.jar", {"org/example/Util.class"});
    Jar(platform, kWork + L"\\lib", L"other.jar", {"org/example/sub/Deeper.class"});

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    EXPECT_EQ(Variable(platform, L"CLASSDROP_JAVA"), L"C:\\jdk-17-fx\\bin\\java.exe");
    EXPECT_EQ(Variable(platform, L"CLASSPATH"), L".;lib\\example.jar");
}

}  // namespace
}  // namespace classdrop
