#include <gtest/gtest.h>

#include <algorithm>

#include "fake_platform.h"
#include "printers.h"
#include "run_launcher.h"

namespace classdrop {
namespace {

using fakes::FakePlatform;
using fakes::InterpreterRun;

const std::wstring kLauncher = L"\"C:\\Program Files\\ClassDrop\\classdrop.exe\"";
const std::wstring kScript = L"C:\\Users\\ada\\AppData\\Local\\Temp\\$$temp$$4242-0000000000000001.bat";
const std::wstring kCmd = L"C:\\Windows\\System32\\cmd.exe";
const std::wstring kJava = fakes::kFakeJava;
const std::string kExitCodeBytes =
    "@if \"%errorlevel%\"==\"-1073741510\" echo The command above was stopped by Ctrl+C or Ctrl+Break: exit code -1073741510, 0xC000013A.\r\n"
    "@if \"%errorlevel%\"==\"130\" echo The command above ended with exit code 130, which Java gives when Ctrl+C stops the program.\r\n"
           "@if not \"%errorlevel%\"==\"0\" if not \"%errorlevel%\"==\"-1073741510\" if not \"%errorlevel%\"==\"130\" echo The command above ended with exit code %errorlevel%.\r\n";

// A launch script: the note (if any), cmd's own exit code unhidden, java in its folder, the exit
// code, the pause, and the exit that closes the console.
std::string Script(const std::string& java, bool share = false, const std::string& note = "") {
    return note + "@set ERRORLEVEL=\r\n" + (share ? "pushd" : "cd /d") + " \"%CLASSDROP_FOLDER%\" && \"%CLASSDROP_JAVA%\" " +
           java + "\r\n" +
           kExitCodeBytes + "@echo(\r\n@pause\r\n" + (share ? "@popd\r\n" : "") + "@exit\r\n";
}
const std::string kFolderScriptBytes = Script("\"%CLASSDROP_CLASS%\"");
const std::string kShareScriptBytes = Script("\"%CLASSDROP_CLASS%\"", true);
const std::string kJavaNotFoundBytes =
    "@echo Java was not found: there is no java.exe in the folders of PATH, in JAVA_HOME\\bin, or where the "
    "registry says a JDK or JRE is installed.\r\n"
    "@echo To run this file, install a JDK, a free one from adoptium.net for example, and drop the file again: "
    "ClassDrop finds it by itself, with no PATH setting and no restart.\r\n"
    "@echo For a JDK unzipped into a folder of your own, set JAVA_HOME to that folder.\r\n@echo(\r\n@pause\r\n@exit\r\n";

using Environment = std::vector<EnvironmentEntry>;

Environment ClassIn(const std::wstring& folder, const std::wstring& className) {
    return {{L"CLASSDROP_FOLDER", folder}, {L"CLASSDROP_JAVA", kJava}, {L"CLASSDROP_CLASS", className}};
}

Environment FileIn(const std::wstring& folder, const std::wstring& fileName) {
    return {{L"CLASSDROP_FOLDER", folder}, {L"CLASSDROP_JAVA", kJava}, {L"CLASSDROP_FILE", fileName}};
}

struct LaunchCase {
    std::wstring name;
    std::wstring argument;      // after the launcher's name on the command line
    std::wstring existingFile;  // the path the probe accepts
    std::wstring declaredName;  // what the class file declares; empty: its file name
    Environment environment;    // what the interpreter gets
    std::string scriptBytes;
};

TEST(RunLauncher, RunsTheDroppedClassInItsFolderAndRemovesTheScript) {
    const LaunchCase cases[] = {
        {L"quoted path with blanks", L"\"C:\\My Classes\\Hello.class\"", L"C:\\My Classes\\Hello.class", L"",
         ClassIn(L"C:\\My Classes", L"Hello"), kFolderScriptBytes},
        {L"unquoted path", L"C:\\Work\\Hello.CLASS", L"C:\\Work\\Hello.CLASS", L"", ClassIn(L"C:\\Work", L"Hello"),
         kFolderScriptBytes},
        {L"blanks around the argument", L"  \t\"C:\\Work\\Hello.class\"  ", L"C:\\Work\\Hello.class", L"",
         ClassIn(L"C:\\Work", L"Hello"), kFolderScriptBytes},
        {L"drive root", L"C:\\Hello.class", L"C:\\Hello.class", L"", ClassIn(L"C:\\", L"Hello"), kFolderScriptBytes},
        {L"network share", L"\\\\Server\\Share\\Hello.class", L"\\\\Server\\Share\\Hello.class", L"",
         ClassIn(L"\\\\Server\\Share", L"Hello"), kShareScriptBytes},
        {L"relative path started by hand", L"Hello.class", L"Hello.class", L"", ClassIn(L"C:\\Users\\ada", L"Hello"),
         kFolderScriptBytes},
        {L"relative path with a folder and forward slashes", L"out/classes/Hello.class", L"out/classes/Hello.class",
         L"", ClassIn(L"C:\\Users\\ada\\out\\classes", L"Hello"), kFolderScriptBytes},
        {L"characters that cmd would interpret", L"\"C:\\R&D ^(x)! %PATH% \u00dcbung \U0001F680\\Hi.class\"",
         L"C:\\R&D ^(x)! %PATH% \u00dcbung \U0001F680\\Hi.class", L"",
         ClassIn(L"C:\\R&D ^(x)! %PATH% \u00dcbung \U0001F680", L"Hi"), kFolderScriptBytes},
        {L"class in a package, run from the package root", L"C:\\proj\\out\\com\\example\\Hello.class",
         L"C:\\proj\\out\\com\\example\\Hello.class", L"com/example/Hello",
         ClassIn(L"C:\\proj\\out", L"com.example.Hello"), kFolderScriptBytes},
        {L"class whose package does not match its folders", L"C:\\Downloads\\Hello.class",
         L"C:\\Downloads\\Hello.class", L"com/example/Hello",
         [] {
             Environment environment = ClassIn(L"C:\\Downloads", L"Hello");
             environment.push_back({L"CLASSDROP_DECLARED", L"com.example.Hello"});
             return environment;
         }(),
         Script("\"%CLASSDROP_CLASS%\"", false,
                "@echo Note: this class calls itself \"%CLASSDROP_DECLARED%\", but the folders above it do not "
                "match that package; running it from its own folder.\r\n")},
        {L"jar", L"\"C:\\Work\\My App.jar\"", L"C:\\Work\\My App.jar", L"", FileIn(L"C:\\Work", L"My App.jar"),
         Script("-jar \"%CLASSDROP_FILE%\"")},
        {L"source file", L"C:\\Work\\Hello.java", L"C:\\Work\\Hello.java", L"", FileIn(L"C:\\Work", L"Hello.java"),
         Script("\"%CLASSDROP_FILE%\"")},
        {L"any other file goes to java whole", L"C:\\Work\\notes.txt", L"C:\\Work\\notes.txt", L"",
         ClassIn(L"C:\\Work", L"notes.txt"), kFolderScriptBytes},
    };
    for (const LaunchCase& row : cases) {
        SCOPED_TRACE(testing::Message() << row.name);
        FakePlatform platform;
        platform.commandLine = kLauncher + L" " + row.argument;
        platform.readableFiles = {row.existingFile};
        if (!row.declaredName.empty()) platform.fileBytes[row.existingFile] = fixtures::MinimalClassFile(row.declaredName);

        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);

        EXPECT_EQ(platform.probedPaths, std::vector<std::wstring>{row.existingFile});
        ASSERT_EQ(platform.runs.size(), 1u);
        const fakes::InterpreterRun& run = platform.runs[0];
        EXPECT_EQ(run.InterpreterPath, kCmd);
        EXPECT_EQ(run.CommandLine, L"\"" + kCmd + L"\" /D /E:ON /S /V:OFF /K \"\"" + kScript + L"\"\"");
        EXPECT_EQ(run.Environment, row.environment);
        // cmd starts where java runs (a share is entered by pushd from the Windows folder).
        const std::wstring& folder = row.environment[0].Value;
        EXPECT_EQ(run.StartFolder, folder.starts_with(L"\\\\") ? L"C:\\Windows" : folder);
        // While the console is open, the script is there with its whole text.
        const std::map<std::wstring, std::string> scriptOnly = {{kScript, row.scriptBytes}};
        EXPECT_EQ(run.FilesAtStart, scriptOnly);
        EXPECT_EQ(platform.runsWaitedFor, 1u);
        EXPECT_EQ(platform.filesWhileWaiting, scriptOnly);
        // Afterwards it is gone, and nothing was shown.
        EXPECT_TRUE(platform.files.empty());
        EXPECT_EQ(platform.deleteRequests, std::vector<std::wstring>{kScript});
        EXPECT_TRUE(platform.shownErrors.empty());
    }
}

TEST(RunLauncher, RefusesAClassFileThatDeclaresNoClassToRun) {
    const std::wstring path = L"C:\\Work\\Hello.class";
    const std::wstring notAClass = L"The following file is not a valid Java class file:\r" + path;
    struct Case {
        const char* name;
        std::wstring dropped;  // the path as dropped
        std::optional<std::vector<std::uint8_t>> bytes;  // nothing: the file cannot be read
        std::wstring message;
        ExitCode exitCode;
    };
    const Case cases[] = {
        {"empty file", path, std::vector<std::uint8_t>{}, notAClass, ExitCode::NotAClass},
        // Windows ignores blanks at the end of a name: this is the same .class file.
        {"a blank after the extension", path + L" ", std::vector<std::uint8_t>{},
         L"The following file is not a valid Java class file:\r" + path + L" ", ExitCode::NotAClass},
        {"text, not a class", path, std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}, notAClass, ExitCode::NotAClass},
        {"a class file cut short", path, std::vector<std::uint8_t>{0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 61, 0, 3, 1},
         notAClass, ExitCode::NotAClass},
        {"a declared name that would break the console's quoting", path, fixtures::MinimalClassFile(L"com/x\"&calc&\"/Hello"),
         notAClass, ExitCode::NotAClass},
        {"a module descriptor", path, [] {
             std::vector<std::uint8_t> bytes = fixtures::MinimalClassFile(L"module-info");
             bytes[bytes.size() - 14] = 0x80;  // ACC_MODULE in the access flags
             return bytes;
         }(),
         L"The following file describes a Java module, not a class to run:\r" + path, ExitCode::NotAClass},
        {"unreadable after the probe", path, std::nullopt, L"The following file does not exist:\r" + path,
         ExitCode::FileNotOpened},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        platform.commandLine = kLauncher + L" \"" + row.dropped + L"\"";
        platform.readableFiles = {row.dropped};
        if (row.bytes) {
            platform.fileBytes[row.dropped] = *row.bytes;
        } else {
            platform.unreadableFiles = {row.dropped};
        }

        EXPECT_EQ(RunLauncher(platform), row.exitCode);
        EXPECT_EQ(platform.shownErrors, std::vector<std::wstring>{row.message});
        EXPECT_TRUE(platform.runs.empty());
        EXPECT_TRUE(platform.files.empty());
        EXPECT_TRUE(platform.checkedPrograms.empty()) << "Java was looked for, though nothing can run";
    }
}

struct RefusalCase {
    std::wstring name;
    std::wstring commandLine;
    std::wstring message;
    ExitCode exitCode;
};

TEST(RunLauncher, RefusesWithABoxAndWritesNothing) {
    const std::wstring notFound = L"The following file does not exist:\r";
    const RefusalCase cases[] = {
        {L"no argument", kLauncher, L"Drop a .class file with a main(String[]) method to this icon.",
         ExitCode::NoArgument},
        {L"only blanks after the name", kLauncher + L"   \t ",
         L"Drop a .class file with a main(String[]) method to this icon.", ExitCode::NoArgument},
        {L"unquoted name, no argument", L"classdrop.exe",
         L"Drop a .class file with a main(String[]) method to this icon.", ExitCode::NoArgument},
        {L"missing file, quotes removed", kLauncher + L" \"C:\\My Classes\\Gone.class\"",
         notFound + L"C:\\My Classes\\Gone.class", ExitCode::FileNotOpened},
        {L"a folder", kLauncher + L" C:\\Work", notFound + L"C:\\Work", ExitCode::FileNotOpened},
        {L"two quotes", kLauncher + L" \"\"", notFound, ExitCode::FileNotOpened},
        {L"a lone quote", kLauncher + L" \"", notFound, ExitCode::FileNotOpened},
        {L"quote at the start only", kLauncher + L" \"C:\\Work\\Hello.class",
         notFound + L"\"C:\\Work\\Hello.class", ExitCode::FileNotOpened},
        // Several files that all fail: the text may as well be one path typed without quotes.
        {L"unquoted path with blanks", kLauncher + L" C:\\My Classes\\Gone.class",
         notFound + L"C:\\My Classes\\Gone.class", ExitCode::FileNotOpened},
        {L"several files, one missing", kLauncher + L" \"C:\\A B\\One.class\" \"C:\\Work\\Hello.class\"",
         notFound + L"C:\\A B\\One.class", ExitCode::FileNotOpened},
        {L"several files, the second missing", kLauncher + L" C:\\Work\\Hello.class \"C:\\Work\\Gone.class\"",
         notFound + L"C:\\Work\\Gone.class", ExitCode::FileNotOpened},
        // Of several missing files, the box names the first.
        {L"several files, two missing", kLauncher + L" C:\\Work\\First.class C:\\Work\\Hello.class C:\\Work\\Last.class",
         notFound + L"C:\\Work\\First.class", ExitCode::FileNotOpened},
        {L"a declared name java would take for an option", kLauncher + L" C:\\Work\\Options.class",
         L"The following file is not a valid Java class file:\rC:\\Work\\Options.class", ExitCode::NotAClass},
        {L"a declared name java would take for an argument file", kLauncher + L" C:\\Work\\Arguments.class",
         L"The following file is not a valid Java class file:\rC:\\Work\\Arguments.class", ExitCode::NotAClass},
    };
    for (const RefusalCase& row : cases) {
        SCOPED_TRACE(testing::Message() << row.name);
        FakePlatform platform;
        platform.commandLine = row.commandLine;
        // Present, but not what was named: a fake that accepted anything would let rows pass.
        platform.readableFiles = {L"C:\\Work\\Hello.class", L"C:\\Work\\Options.class", L"C:\\Work\\Arguments.class"};
        platform.fileBytes[L"C:\\Work\\Options.class"] = fixtures::MinimalClassFile(L"-version");
        platform.fileBytes[L"C:\\Work\\Arguments.class"] = fixtures::MinimalClassFile(L"@Arguments");

        EXPECT_EQ(RunLauncher(platform), row.exitCode);

        EXPECT_EQ(platform.shownErrors, std::vector<std::wstring>{row.message});
        EXPECT_TRUE(platform.files.empty());
        EXPECT_TRUE(platform.runs.empty());
        EXPECT_TRUE(platform.deleteRequests.empty());
    }
}

TEST(RunLauncher, NeverProbesAPathThatCouldBreakTheScriptsQuoting) {
    for (const std::wstring path : {L"C:\\a\" & calc & \"\\Hello.class", L"C:\\a\u007f\\Hello.class",
                                    L"C:\\a\x1f\\Hello.class"}) {
        SCOPED_TRACE(testing::Message() << "path: " << path);
        FakePlatform platform;
        platform.commandLine = kLauncher + L" " + path;
        platform.readableFiles = {path};

        EXPECT_EQ(RunLauncher(platform), ExitCode::FileNotOpened);
        EXPECT_EQ(platform.shownErrors, std::vector<std::wstring>{L"The following file does not exist:\r" + path});
        EXPECT_TRUE(platform.probedPaths.empty());
        EXPECT_TRUE(platform.runs.empty());
        EXPECT_TRUE(platform.files.empty());
    }
}

TEST(RunLauncher, PlacesTheScriptByTempAndStartsTheNativeCmd) {
    struct Case {
        std::wstring name;
        std::wstring temp;
        bool wow64;
        std::wstring script;
        std::wstring interpreter;
    };
    const Case cases[] = {
        {L"TEMP with a trailing backslash", L"D:\\Temp\\", false, L"D:\\Temp\\$$temp$$4242-0000000000000001.bat", kCmd},
        {L"no TEMP", L"", false, L"C:\\Windows\\Temp\\$$temp$$4242-0000000000000001.bat", kCmd},
        {L"TEMP with blanks and &", L"C:\\Users\\Ada & Co\\Temp", false,
         L"C:\\Users\\Ada & Co\\Temp\\$$temp$$4242-0000000000000001.bat", kCmd},
        {L"32-bit launcher on 64-bit Windows", L"D:\\Temp", true, L"D:\\Temp\\$$temp$$4242-0000000000000001.bat",
         L"C:\\Windows\\Sysnative\\cmd.exe"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.name);
        FakePlatform platform;
        platform.commandLine = kLauncher + L" C:\\Work\\Hello.class";
        platform.readableFiles = {L"C:\\Work\\Hello.class"};
        platform.environment[L"TEMP"] = row.temp;
        platform.wow64 = row.wow64;

        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        ASSERT_EQ(platform.runs.size(), 1u);
        EXPECT_EQ(platform.runs[0].InterpreterPath, row.interpreter);
        EXPECT_EQ(platform.runs[0].CommandLine, L"\"" + row.interpreter + L"\" /D /E:ON /S /V:OFF /K \"\"" + row.script + L"\"\"");
        EXPECT_TRUE(platform.runs[0].FilesAtStart.contains(row.script));
        EXPECT_TRUE(platform.files.empty());
    }
}

TEST(RunLauncher, ReportsFailuresAfterTheProbeAndLeavesNoScriptBehind) {
    const SystemError denied{5, L"Access is denied."};
    const SystemError missing{3, L"The system cannot find the path specified."};
    struct Case {
        std::wstring name;
        void (*breakPlatform)(FakePlatform&, const SystemError&);
        SystemError error;
        ExitCode exitCode;
        std::wstring message;
        std::size_t interpreterRuns;
    };
    const Case cases[] = {
        {L"script cannot be written", [](FakePlatform& p, const SystemError& e) { p.writeFails = e; }, missing,
         ExitCode::ScriptNotWritten,
         L"The launch script could not be written:\r" + kScript + L"\r(error 3: The system cannot find the path specified.)",
         0},
        {L"interpreter cannot be started", [](FakePlatform& p, const SystemError& e) { p.startFails = e; }, denied,
         ExitCode::InterpreterNotStarted,
         L"The command interpreter could not be started:\r" + kCmd + L"\r(error 5: Access is denied.)", 0},
        {L"script cannot be deleted", [](FakePlatform& p, const SystemError& e) { p.deleteFails = e; }, denied,
         ExitCode::ScriptNotDeleted,
         L"The launch script could not be deleted:\r" + kScript + L"\r(error 5: Access is denied.)", 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.name);
        FakePlatform platform;
        platform.commandLine = kLauncher + L" C:\\Work\\Hello.class";
        platform.readableFiles = {L"C:\\Work\\Hello.class"};
        row.breakPlatform(platform, row.error);

        EXPECT_EQ(RunLauncher(platform), row.exitCode);
        EXPECT_EQ(platform.shownErrors, std::vector<std::wstring>{row.message});
        EXPECT_EQ(platform.runs.size(), row.interpreterRuns);
        EXPECT_EQ(platform.deleteRequests, std::vector<std::wstring>{kScript});
        if (!platform.deleteFails) {
            EXPECT_TRUE(platform.files.empty());
        }
    }
}


const EnvironmentEntry* Variable(const Environment& environment, const std::wstring& name) {
    const auto found = std::find_if(environment.begin(), environment.end(),
                                    [&](const EnvironmentEntry& entry) { return entry.Name == name; });
    return found == environment.end() ? nullptr : &*found;
}

TEST(RunLauncher, RunsTheJavaItFindsByFullPath) {
    const RegistryScope machine{RegistryHive::LocalMachine, RegistryView::Bits64};
    const std::wstring registryJava = L"C:\\Program Files\\Eclipse Adoptium\\jdk-21\\bin\\java.exe";
    struct Case {
        const char* name;
        std::wstring path;
        std::wstring javaHome;
        std::set<std::wstring> programs;
        bool registryEntry;       // the registry names the Adoptium JDK
        std::wstring expected;    // empty: none found
        bool registryRead;
    };
    const Case cases[] = {
        {"first PATH folder that has one", L"C:\\Tools;C:\\Java\\bin;D:\\jdk\\bin", L"D:\\jdk",
         {L"C:\\Java\\bin\\java.exe", L"D:\\jdk\\bin\\java.exe"}, true, L"C:\\Java\\bin\\java.exe", false},
        // A java.exe in the current folder (where a downloaded class lies) is never taken.
        {"relative PATH entries are skipped", L".;bin;C:\\Java\\bin", L"", {L"C:\\Users\\ada\\java.exe",
         L"C:\\Users\\ada\\bin\\java.exe", L"C:\\Java\\bin\\java.exe"}, false, L"C:\\Java\\bin\\java.exe", false},
        {"JAVA_HOME when PATH has none", L"C:\\Windows\\system32", L"\"D:\\jdk\\\"", {L"D:\\jdk\\bin\\java.exe"}, true,
         L"D:\\jdk\\bin\\java.exe", false},
        {"the registry when neither has one", L"C:\\Windows\\system32", L"D:\\gone", {registryJava}, true, registryJava,
         true},
        {"a registry entry whose java.exe is gone", L"", L"", {}, true, L"", true},
        {"none at all", L"", L"", {}, false, L"", true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        platform.commandLine = kLauncher + L" C:\\Work\\Hello.class";
        platform.readableFiles = {L"C:\\Work\\Hello.class"};
        platform.environment[L"PATH"] = row.path;
        platform.environment[L"JAVA_HOME"] = row.javaHome;
        platform.programs = row.programs;
        // Each is known to run the class (Java 17), so nothing after the first is looked at.
        for (const std::wstring& program : row.programs) platform.versionBlocks[program] = {17, 0};
        if (row.registryEntry) {
            platform.registry.AddValue(machine, L"SOFTWARE\\Eclipse Adoptium\\JDK\\21.0.1.12\\hotspot\\MSI", L"Path",
                                       L"C:\\Program Files\\Eclipse Adoptium\\jdk-21\\");
        }

        EXPECT_EQ(RunLauncher(platform), row.expected.empty() ? ExitCode::JavaNotFound : ExitCode::Launched);

        for (const std::wstring& checked : platform.checkedPrograms) {
            EXPECT_TRUE(checked.size() > 3 && checked[1] == L':' && checked[2] == L'\\') << "looked in a relative place";
        }
        EXPECT_EQ(!platform.registryKeysRead.empty(), row.registryRead);
        ASSERT_EQ(platform.runs.size(), 1u);
        const InterpreterRun& run = platform.runs[0];
        if (row.expected.empty()) {
            // The console says what is missing and pauses; the script is deleted as usual.
            EXPECT_EQ(run.FilesAtStart.at(kScript), kJavaNotFoundBytes);
            EXPECT_EQ(run.Environment, Environment{});
        } else {
            ASSERT_NE(Variable(run.Environment, L"CLASSDROP_JAVA"), nullptr);
            EXPECT_EQ(Variable(run.Environment, L"CLASSDROP_JAVA")->Value, row.expected);
        }
        EXPECT_TRUE(platform.files.empty());
        EXPECT_TRUE(platform.shownErrors.empty());
    }
}

TEST(RunLauncher, PutsTheWorkingFolderInFrontOfAClassPath) {
    struct Case {
        const char* name;
        std::wstring dropped;
        std::optional<std::wstring> classPath;  // nothing: not set
        std::optional<std::wstring> expected;   // nothing: the variable is left as it is
    };
    const Case cases[] = {
        {"class, CLASSPATH without its folder", L"C:\\Work\\Hello.class", L"C:\\lib\\a.jar;C:\\lib\\b",
         L".;C:\\lib\\a.jar;C:\\lib\\b"},
        {"class, no CLASSPATH", L"C:\\Work\\Hello.class", std::nullopt, std::nullopt},
        {"class, empty CLASSPATH", L"C:\\Work\\Hello.class", L"", std::nullopt},
        {"jar: java -jar ignores CLASSPATH", L"C:\\Work\\App.jar", L"C:\\lib\\a.jar", std::nullopt},
        {"source file", L"C:\\Work\\Hello.java", L"C:\\lib\\a.jar", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        platform.commandLine = kLauncher + L" " + row.dropped;
        platform.readableFiles = {row.dropped};
        if (row.classPath) platform.environment[L"CLASSPATH"] = *row.classPath;

        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        ASSERT_EQ(platform.runs.size(), 1u);
        const EnvironmentEntry* classPath = Variable(platform.runs[0].Environment, L"CLASSPATH");
        EXPECT_EQ(classPath ? std::optional<std::wstring>(classPath->Value) : std::nullopt, row.expected);
    }
}

TEST(RunLauncher, LaunchesSeveralDroppedFilesAtOnceAndWaitsForAll) {
    FakePlatform platform;
    const std::wstring second = L"C:\\Users\\ada\\AppData\\Local\\Temp\\$$temp$$4242-0000000000000002.bat";
    const std::wstring third = L"C:\\Users\\ada\\AppData\\Local\\Temp\\$$temp$$4242-0000000000000003.bat";
    platform.commandLine = kLauncher + L" \"C:\\My Classes\\Hello.class\" C:\\Work\\App.jar \"C:\\My Classes\\Other.class\"";
    platform.readableFiles = {L"C:\\My Classes\\Hello.class", L"C:\\Work\\App.jar", L"C:\\My Classes\\Other.class"};

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);

    ASSERT_EQ(platform.runs.size(), 3u);
    EXPECT_EQ(platform.runs[0].Environment, ClassIn(L"C:\\My Classes", L"Hello"));
    EXPECT_EQ(platform.runs[1].Environment, FileIn(L"C:\\Work", L"App.jar"));
    EXPECT_EQ(platform.runs[2].Environment, ClassIn(L"C:\\My Classes", L"Other"));
    EXPECT_EQ(platform.runs[1].CommandLine, L"\"" + kCmd + L"\" /D /E:ON /S /V:OFF /K \"\"" + second + L"\"\"");
    // All were started before the launcher waited, each with its own script in place.
    EXPECT_EQ(platform.runsWaitedFor, 3u);
    const std::map<std::wstring, std::string> scripts = {
        {kScript, kFolderScriptBytes}, {second, Script("-jar \"%CLASSDROP_FILE%\"")}, {third, kFolderScriptBytes}};
    EXPECT_EQ(platform.filesWhileWaiting, scripts);
    EXPECT_TRUE(platform.files.empty());
    EXPECT_TRUE(platform.shownErrors.empty());
}

TEST(RunLauncher, StopsSeveralFilesWhenOneCannotRun) {
    const SystemError denied{5, L"Access is denied."};
    const std::wstring second = L"C:\\Users\\ada\\AppData\\Local\\Temp\\$$temp$$4242-0000000000000002.bat";
    struct Case {
        const char* name;
        void (*breakPlatform)(FakePlatform&, const SystemError&);
        ExitCode exitCode;
        std::wstring message;
        std::size_t started;
    };
    const Case cases[] = {
        {"the second is not a class", [](FakePlatform& p, const SystemError&) {
             p.fileBytes[L"C:\\Work\\B.class"] = {'n', 'o'};
         },
         ExitCode::NotAClass, L"The following file is not a valid Java class file:\rC:\\Work\\B.class", 0},
        {"a script cannot be written", [](FakePlatform& p, const SystemError& e) {
             p.writeFails = e;
         },
         ExitCode::ScriptNotWritten,
         L"The launch script could not be written:\r" + kScript + L"\r(error 5: Access is denied.)", 0},
        // The first console is already open: the launcher still waits for it and removes its script.
        {"the second interpreter cannot be started", [](FakePlatform& p, const SystemError& e) {
             p.startFails = e;
             p.startsBeforeFailure = 1;
         },
         ExitCode::InterpreterNotStarted,
         L"The command interpreter could not be started:\r" + kCmd + L"\r(error 5: Access is denied.)", 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        platform.commandLine = kLauncher + L" C:\\Work\\A.class C:\\Work\\B.class";
        platform.readableFiles = {L"C:\\Work\\A.class", L"C:\\Work\\B.class"};
        row.breakPlatform(platform, denied);

        EXPECT_EQ(RunLauncher(platform), row.exitCode);
        EXPECT_EQ(platform.shownErrors, std::vector<std::wstring>{row.message});
        EXPECT_EQ(platform.runs.size(), row.started);
        EXPECT_TRUE(platform.files.empty()) << "a script was left behind";
    }
}

// The first console is open when the second cmd cannot be started, and then its script cannot be
// deleted either: one box, the start's, and the start's exit code.
TEST(RunLauncher, ShowsOneBoxWhenTheStartAndADeletionFail) {
    FakePlatform platform;
    platform.commandLine = kLauncher + L" C:\\Work\\A.class C:\\Work\\B.class";
    platform.readableFiles = {L"C:\\Work\\A.class", L"C:\\Work\\B.class"};
    platform.startFails = SystemError{5, L"Access is denied."};
    platform.startsBeforeFailure = 1;
    platform.deleteFails = SystemError{32, L"The file is in use."};

    EXPECT_EQ(RunLauncher(platform), ExitCode::InterpreterNotStarted);
    EXPECT_EQ(platform.shownErrors,
              std::vector<std::wstring>{L"The command interpreter could not be started:\r" + kCmd +
                                        L"\r(error 5: Access is denied.)"});
    EXPECT_EQ(platform.runs.size(), 1u);
}

// Each console is titled after its own file from the moment it opens, whatever kind of file it
// runs and however the path was given; without Java the console that explains it is titled too.
TEST(RunLauncher, TitlesEachConsoleAfterItsOwnFile) {
    struct Case {
        const char* name;
        std::set<std::wstring> programs;  // where a java.exe is
        ExitCode exitCode;
    };
    for (const Case& row : {Case{"with Java", {kJava}, ExitCode::Launched},
                            Case{"without Java", {}, ExitCode::JavaNotFound}}) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        platform.programs = row.programs;
        platform.commandLine = kLauncher +
            L" \"C:\\proj\\out\\com\\example\\Greeter.class\" out/Hello.class \"C:\\Work\\My App.jar\" "
            L"\"C:\\Other\\Hello.class \"";
        platform.readableFiles = {L"C:\\proj\\out\\com\\example\\Greeter.class", L"out/Hello.class",
                                  L"C:\\Work\\My App.jar", L"C:\\Other\\Hello.class "};
        platform.fileBytes[L"C:\\proj\\out\\com\\example\\Greeter.class"] =
            fixtures::MinimalClassFile(L"com/example/Greeter");

        EXPECT_EQ(RunLauncher(platform), row.exitCode);

        std::vector<std::wstring> titles;
        for (const InterpreterRun& run : platform.runs) titles.push_back(run.ConsoleTitle);
        EXPECT_EQ(titles, (std::vector<std::wstring>{L"Greeter.class - ClassDrop", L"Hello.class - ClassDrop",
                                                     L"My App.jar - ClassDrop", L"Hello.class - ClassDrop"}));
    }
}

}  // namespace
}  // namespace classdrop
