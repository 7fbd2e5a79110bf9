// The run sequence over the fake platform, for what a launch makes in the script's folder and how
// names and folders reach cmd and java: private copies of classes filed under another name, script
// names no one can plant, names java.exe cannot receive, and folders too long for cmd.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_platform.h"
#include "folder_of_length.h"
#include "printers.h"
#include "run_launcher.h"

namespace classdrop {
namespace {

using fakes::FakePlatform;
using Environment = std::vector<EnvironmentEntry>;

const std::wstring kLauncher = L"\"C:\\Program Files\\ClassDrop\\classdrop.exe\"";
const std::wstring kTemp = L"C:\\Users\\ada\\AppData\\Local\\Temp";
const std::wstring kScript = kTemp + L"\\$$temp$$4242-0000000000000001.bat";
const std::wstring kPrivate = kTemp + L"\\$$temp$$4242-0000000000000001";
const std::wstring kJava = fakes::kFakeJava;

const EnvironmentEntry* Variable(const Environment& environment, const std::wstring& name) {
    const auto found = std::find_if(environment.begin(), environment.end(),
                                    [&](const EnvironmentEntry& entry) { return entry.Name == name; });
    return found == environment.end() ? nullptr : &*found;
}

std::wstring ValueOf(const Environment& environment, const std::wstring& name) {
    const EnvironmentEntry* entry = Variable(environment, name);
    return entry ? entry->Value : L"(unset)";
}

std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The launcher started on one dropped file that opens; a class file declares `declared` (by
// default the file's own name).
void DropOn(FakePlatform& platform, const std::wstring& path, const std::wstring& declared = {}) {
    platform.commandLine = kLauncher + L" \"" + path + L"\"";
    platform.readableFiles = {path};
    if (!declared.empty()) platform.fileBytes[path] = fixtures::MinimalClassFile(declared);
}

struct CopyCase {
    const char* name;
    std::wstring dropped;
    std::wstring declared;
    std::wstring classPathVariable;
    // What java gets: its folder, the class, the class path, and where the copy lies ("" for none).
    std::wstring folder;
    std::wstring className;
    std::wstring classPath;
    std::wstring copy;
};

TEST(RunLauncher, RunsTheDroppedClassItselfWhateverItsFileIsCalled) {
    const CopyCase cases[] = {
        {"a second download in the default package", L"C:\\Users\\ada\\Downloads\\Hello (1).class", L"Hello", L"",
         L"C:\\Users\\ada\\Downloads", L"Hello", kPrivate + L";.", kPrivate + L"\\Hello.class"},
        // An older Greeter.class lies beside it: the copy comes first on the class path.
        {"a second download in a package", L"C:\\proj\\out\\com\\example\\Greeter (1).class", L"com/example/Greeter",
         L"", L"C:\\proj\\out", L"com.example.Greeter", kPrivate + L";.",
         kPrivate + L"\\com\\example\\Greeter.class"},
        {"with a CLASSPATH", L"C:\\Users\\ada\\Downloads\\Hello (1).class", L"Hello", L"C:\\lib\\x.jar",
         L"C:\\Users\\ada\\Downloads", L"Hello", kPrivate + L";.;C:\\lib\\x.jar", kPrivate + L"\\Hello.class"},
        // Windows finds hello.class for Hello: java gets the declared name, and no copy is needed.
        {"the same name in another case", L"C:\\Work\\hello.class", L"Hello", L"", L"C:\\Work", L"Hello", L"(unset)",
         L""},
        {"the same name in another case, in a package", L"C:\\proj\\out\\com\\example\\GREETER.class",
         L"com/example/Greeter", L"", L"C:\\proj\\out", L"com.example.Greeter", L"(unset)", L""},
        // Upper and lower case A to Z fold into each other, Z included.
        {"a package folder differing in case at Z", L"C:\\proj\\out\\Zoo\\Keeper.class", L"zoo/Keeper", L"",
         L"C:\\proj\\out", L"zoo.Keeper", L"(unset)", L""},
    };
    for (const CopyCase& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        DropOn(platform, row.dropped, row.declared);
        if (!row.classPathVariable.empty()) platform.environment[L"CLASSPATH"] = row.classPathVariable;

        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        ASSERT_EQ(platform.runs.size(), 1u);
        const fakes::InterpreterRun& run = platform.runs[0];
        EXPECT_EQ(ValueOf(run.Environment, L"CLASSDROP_FOLDER"), row.folder);
        EXPECT_EQ(ValueOf(run.Environment, L"CLASSDROP_CLASS"), row.className);
        EXPECT_EQ(ValueOf(run.Environment, L"CLASSPATH"), row.classPath);
        EXPECT_EQ(run.StartFolder, row.folder);
        // While the console is open, the copy holds the bytes that were read, beside the script.
        std::map<std::wstring, std::string> expectedFiles = {{kScript, run.FilesAtStart.at(kScript)}};
        if (!row.copy.empty()) expectedFiles[row.copy] = Bytes(platform.fileBytes[row.dropped]);
        EXPECT_EQ(run.FilesAtStart, expectedFiles);
        // Afterwards nothing of the run is left, folders included.
        EXPECT_TRUE(platform.files.empty());
        EXPECT_TRUE(platform.folders.empty());
        EXPECT_TRUE(platform.shownErrors.empty());
    }
}

TEST(RunLauncher, RemovesThePrivateFolderOnEveryPath) {
    const SystemError denied{5, L"Access is denied."};
    struct Case {
        const char* name;
        void (*breakPlatform)(FakePlatform&, const SystemError&);
        ExitCode exitCode;
        std::wstring message;
    };
    const Case cases[] = {
        {"the script cannot be written", [](FakePlatform& p, const SystemError& e) { p.writeFails = e; },
         ExitCode::ScriptNotWritten,
         L"The launch script could not be written:\r" + kScript + L"\r(error 5: Access is denied.)"},
        {"cmd cannot be started", [](FakePlatform& p, const SystemError& e) { p.startFails = e; },
         ExitCode::InterpreterNotStarted,
         L"The command interpreter could not be started:\rC:\\Windows\\System32\\cmd.exe\r(error 5: Access is denied.)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        const std::wstring dropped = L"C:\\Downloads\\Hello (1).class";
        DropOn(platform, dropped, L"Hello");
        row.breakPlatform(platform, denied);

        EXPECT_EQ(RunLauncher(platform), row.exitCode);
        EXPECT_EQ(platform.shownErrors, std::vector<std::wstring>{row.message});
        EXPECT_TRUE(platform.files.empty());
        EXPECT_TRUE(platform.folders.empty());
    }
}

// Someone who shares the script's folder may put files and folders under names a launcher could
// pick. None of them is opened, replaced or removed: the launcher takes another name.
TEST(RunLauncher, NeverUsesOrRemovesWhatIsAlreadyThere) {
    const std::wstring dropped = L"C:\\Downloads\\Hello (1).class";
    const std::wstring second = kTemp + L"\\$$temp$$4242-0000000000000002.bat";
    const std::wstring third = kTemp + L"\\$$temp$$4242-0000000000000003.bat";
    FakePlatform platform;
    DropOn(platform, dropped, L"Hello");
    const std::map<std::wstring, std::string> planted = {
        {kTemp + L"\\$$temp$$.bat", "an old version's script"},
        {kTemp + L"\\$$temp$$4242.bat", "an old version's script of this process id"},
        {kTemp + L"\\$$temp$$4242-0000000000000002.bat", "planted where the second name's script would go"},
    };
    platform.files = planted;
    platform.folders = {kPrivate};  // planted where the first name's private folder would go

    EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
    ASSERT_EQ(platform.runs.size(), 1u);
    EXPECT_TRUE(platform.runs[0].CommandLine.ends_with(L"\"\"" + third + L"\"\""));
    EXPECT_EQ(platform.files, planted);
    EXPECT_EQ(platform.folders, std::set<std::wstring>{kPrivate});
    EXPECT_TRUE(platform.shownErrors.empty());
}

// Nothing of the run can be removed (a scanner holds the files open): the box names what failed
// first, the private copy, not the script that failed last.
TEST(RunLauncher, NamesTheFirstRemovalThatFailed) {
    FakePlatform platform;
    DropOn(platform, L"C:\\proj\\out\\com\\example\\Greeter (1).class", L"com/example/Greeter");
    platform.deleteFails = SystemError{32, L"The file is in use."};

    EXPECT_EQ(RunLauncher(platform), ExitCode::ScriptNotDeleted);
    EXPECT_EQ(platform.shownErrors, std::vector<std::wstring>{L"The launch script could not be deleted:\r" + kPrivate +
                                                              L"\\com\\example\\Greeter.class\r(error 32: The file is in use.)"});
    EXPECT_EQ(platform.deleteRequests, std::vector<std::wstring>{kScript});
}

TEST(RunLauncher, GivesUpWithABoxWhenEveryNameIsTaken) {
    FakePlatform platform;
    platform.commandLine = kLauncher + L" C:\\Work\\Hello.class";
    platform.readableFiles = {L"C:\\Work\\Hello.class"};
    platform.randomNumbers = std::vector<std::uint64_t>(20, 1);  // a generator that repeats itself
    platform.files[kScript] = "planted";

    EXPECT_EQ(RunLauncher(platform), ExitCode::ScriptNotWritten);
    EXPECT_EQ(platform.shownErrors,
              std::vector<std::wstring>{L"The launch script could not be written:\r" + kScript + L"\r(error 80: The file exists.)"});
    EXPECT_EQ(platform.files.at(kScript), "planted");
    EXPECT_TRUE(platform.runs.empty());
}

struct NameCase {
    const char* name;
    std::wstring dropped;
    std::wstring declared;  // for a class file
    std::map<std::wstring, std::wstring> shortPaths;
    std::wstring temp = kTemp;
    // Either java runs with this name (CLASSDROP_CLASS or CLASSDROP_FILE)...
    std::wstring javaGets;
    // ...or the console says that this name cannot pass (exit code 9).
    std::wstring cannotPass;
};

TEST(RunLauncher, HandsJavaOnlyNamesItReceivesAsTheyAre) {
    const std::wstring beetle = L"\u0416\u0443\u043a";  // outside the Western code page
    const std::wstring userTemp = L"C:\\Users\\" + beetle + L"\\AppData\\Local\\Temp";
    const std::wstring userPrivate = userTemp + L"\\$$temp$$4242-0000000000000001";
    const NameCase cases[] = {
        {"a class name in the code page", L"C:\\Work\\\u00dcbung.class", L"\u00dcbung", {}, kTemp, L"\u00dcbung", L""},
        {"a jar by its short name", L"C:\\Work\\" + beetle + L".jar", L"",
         {{L"C:\\Work\\" + beetle + L".jar", L"C:\\Work\\A0B1~1.JAR"}}, kTemp, L"A0B1~1.JAR", L""},
        {"a jar on a volume without short names", L"C:\\Work\\" + beetle + L".jar", L"", {}, kTemp, L"",
         beetle + L".jar"},
        // Short names are made in the OEM code page, which may hold what the ANSI one lacks.
        {"a jar whose short name keeps a character outside the code page", L"C:\\Work\\" + beetle + L".jar", L"",
         {{L"C:\\Work\\" + beetle + L".jar", L"C:\\Work\\\u0416\u0423\u041a~1.JAR"}}, kTemp, L"", beetle + L".jar"},
        // A short name keeps three letters of the extension, and java runs only ".java" as source.
        {"a source file", L"C:\\Work\\" + beetle + L".java", L"",
         {{L"C:\\Work\\" + beetle + L".java", L"C:\\Work\\A0B1~1.JAV"}}, kTemp, L"", beetle + L".java"},
        {"a private copy under a TEMP outside the code page, by its short name",
         L"C:\\Work\\Hello (1).class", L"Hello", {{userPrivate, L"C:\\Users\\A0B1~1\\AppData\\Local\\Temp\\$$TEMP~1"}},
         userTemp, L"Hello", L""},
        {"a private copy under a TEMP outside the code page, no short name", L"C:\\Work\\Hello (1).class", L"Hello",
         {}, userTemp, L"", userPrivate},
        {"a private copy under a profile whose short name is itself", L"C:\\Work\\Hello (1).class", L"Hello",
         {{userPrivate, L"C:\\Users\\" + beetle + L"\\AppData\\Local\\Temp\\$$TEMP~1"}}, userTemp, L"", userPrivate},
        // java reads "@name" as a file of arguments and "-name" as an option, even after -jar.
        {"a jar named like an argument file", L"C:\\Work\\@x.jar", L"", {}, kTemp, L".\\@x.jar", L""},
        {"a jar named like an option", L"C:\\Work\\-version.jar", L"", {}, kTemp, L".\\-version.jar", L""},
        {"a source file named like an argument file", L"C:\\Work\\@x.java", L"", {}, kTemp, L".\\@x.java", L""},
        {"another file named like an argument file", L"C:\\Work\\@notes.txt", L"", {}, kTemp, L".\\@notes.txt", L""},
    };
    for (const NameCase& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        DropOn(platform, row.dropped, row.declared);
        platform.shortPaths = row.shortPaths;
        platform.environment[L"TEMP"] = row.temp;

        EXPECT_EQ(RunLauncher(platform), row.cannotPass.empty() ? ExitCode::Launched : ExitCode::NotRun);
        ASSERT_EQ(platform.runs.size(), 1u);
        const fakes::InterpreterRun& run = platform.runs[0];
        if (row.cannotPass.empty()) {
            const std::wstring variable = row.dropped.ends_with(L".jar") || row.dropped.ends_with(L".java")
                                              ? L"CLASSDROP_FILE"
                                              : L"CLASSDROP_CLASS";
            EXPECT_EQ(ValueOf(run.Environment, variable), row.javaGets);
            for (const EnvironmentEntry& entry : run.Environment) {
                if (entry.Name != L"CLASSDROP_FOLDER" && entry.Name != L"CLASSDROP_JAVA") {
                    EXPECT_TRUE(PassesCodePage(entry.Value, platform.ansiCodePage)) << "java would not receive " << entry.Value;
                }
            }
        } else {
            EXPECT_EQ(run.Environment, (Environment{{L"CLASSDROP_NAME", row.cannotPass}}));
            const std::string script = run.FilesAtStart.begin()->second;
            EXPECT_TRUE(script.starts_with("@echo This file was not run: Java cannot be given the name "
                                           "\"%CLASSDROP_NAME%\"")) << script;
            EXPECT_TRUE(script.ends_with("@echo(\r\n@pause\r\n@exit\r\n")) << script;
            EXPECT_EQ(script.find("CLASSDROP_JAVA"), std::string::npos) << "java must not run";
            EXPECT_EQ(run.StartFolder, L"C:\\Windows");
        }
        EXPECT_TRUE(platform.files.empty());
        EXPECT_TRUE(platform.folders.empty());
        EXPECT_TRUE(platform.shownErrors.empty());
    }
}

TEST(RunLauncher, EntersAFolderTooLongForCmdByItsShortForm) {
    const std::wstring shortForm = L"C:\\xxxxxx~1\\xxxxxx~1";
    struct Case {
        const char* name;
        std::size_t length;  // of the class's folder
        std::wstring shortPath;  // empty: the volume keeps none
        std::wstring folder;  // where java runs; "=" for the folder itself; empty: it does not
    };
    const Case cases[] = {
        {"257 characters", 257, shortForm, L"="},
        {"258 characters: the longest cmd enters", 258, shortForm, L"="},
        {"259 characters, with a short form", 259, shortForm, shortForm},
        {"259 characters, without a short form", 259, L"", L""},
        {"260 characters, with a short form", 260, shortForm, shortForm},
        {"300 characters, with a short form", 300, shortForm, shortForm},
        {"300 characters, whose short form is too long as well", 300, L"C:\\Work" + std::wstring(260, L'x'), L""},
        {"300 characters, without a short form", 300, L"", L""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::wstring longFolder = testing_paths::FolderOfLength(row.length);
        ASSERT_EQ(longFolder.size(), row.length);
        FakePlatform platform;
        DropOn(platform, longFolder + L"\\Hello.class");
        if (!row.shortPath.empty()) platform.shortPaths = {{longFolder, row.shortPath}};
        const std::wstring folder = row.folder == L"=" ? longFolder : row.folder;

        EXPECT_EQ(RunLauncher(platform), folder.empty() ? ExitCode::NotRun : ExitCode::Launched);
        ASSERT_EQ(platform.runs.size(), 1u);
        const fakes::InterpreterRun& run = platform.runs[0];
        if (!folder.empty()) {
            EXPECT_EQ(ValueOf(run.Environment, L"CLASSDROP_FOLDER"), folder);
            EXPECT_EQ(run.StartFolder, folder);
        } else {
            EXPECT_EQ(run.Environment, (Environment{{L"CLASSDROP_NAME", longFolder}}));
            EXPECT_TRUE(run.FilesAtStart.at(kScript).starts_with(
                "@echo This file was not run: the folder \"%CLASSDROP_NAME%\" is too long for the command interpreter"));
            EXPECT_EQ(run.StartFolder, L"C:\\Windows");
        }
        EXPECT_TRUE(platform.files.empty());
    }
}

TEST(RunLauncher, StartsCmdInJavasFolderNeverInAShare) {
    struct Case {
        const char* name;
        std::wstring dropped;
        std::wstring startFolder;
        std::wstring cmdFolder;  // CLASSDROP_FOLDER
    };
    const Case cases[] = {
        {"a local folder", L"C:\\My Classes\\Hello.class", L"C:\\My Classes", L"C:\\My Classes"},
        {"a drive root", L"D:\\Hello.class", L"D:\\", L"D:\\"},
        {"a share: pushd enters it", L"\\\\server\\share\\Hello.class", L"C:\\Windows", L"\\\\server\\share"},
        // The long form is planned as the ordinary path: a drive, not a share.
        {"a path in its long form", L"\\\\?\\C:\\Work\\Hello.class", L"C:\\Work", L"C:\\Work"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        platform.currentFolder = L"\\\\other\\share\\somewhere";
        DropOn(platform, row.dropped);

        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        ASSERT_EQ(platform.runs.size(), 1u);
        EXPECT_EQ(platform.runs[0].StartFolder, row.startFolder);
        EXPECT_EQ(ValueOf(platform.runs[0].Environment, L"CLASSDROP_FOLDER"), row.cmdFolder);
        const bool share = row.cmdFolder.starts_with(L"\\\\");
        EXPECT_EQ(platform.runs[0].FilesAtStart.at(kScript).find("pushd") != std::string::npos, share);
    }
}

// java.exe would receive "???" for the class's name; a jar's manifest is UTF-8. The class runs
// from a jar in the private folder that holds it and names it, with the folder it runs from on
// the jar's Class-Path, by a path java.exe receives whole.
TEST(RunLauncher, RunsAClassJavaCannotBeGivenByNameFromAJar) {
    const std::wstring beetle = L"\u0416\u0443\u043a";
    const std::wstring userTemp = L"C:\\Users\\" + beetle + L"\\AppData\\Local\\Temp";
    const std::wstring userPrivate = userTemp + L"\\$$temp$$4242-0000000000000001";
    struct Case {
        const char* name;
        std::wstring dropped;
        std::wstring declared;
        std::wstring temp;
        std::map<std::wstring, std::wstring> shortPaths;
        std::wstring folder;       // where java runs
        std::wstring jar;          // what java gets after -jar; empty: the console says why not
        std::string manifestLines;  // what the jar's manifest says of the class
    };
    const std::string beetleUtf8 = "\xd0\x96\xd1\x83\xd0\xba";
    const Case cases[] = {
        {"in the default package", L"C:\\Work\\" + beetle + L".class", beetle, kTemp, {}, L"C:\\Work",
         kPrivate + L"\\run.jar", "Main-Class: " + beetleUtf8 + "\r\nClass-Path: file:///C:/Work/\r\n"},
        {"in a package, under another file name", L"D:\\proj\\out\\zoo\\" + beetle + L" (1).class", L"zoo/" + beetle,
         kTemp, {}, L"D:\\proj\\out", kPrivate + L"\\run.jar",
         "Main-Class: zoo." + beetleUtf8 + "\r\nClass-Path: file:///D:/proj/out/\r\n"},
        {"under a TEMP outside the code page, by its short name", L"C:\\Work\\" + beetle + L".class", beetle,
         userTemp, {{userPrivate, L"C:\\Users\\A0B1~1\\AppData\\Local\\Temp\\$$TEMP~1"}}, L"C:\\Work",
         L"C:\\Users\\A0B1~1\\AppData\\Local\\Temp\\$$TEMP~1\\run.jar",
         "Main-Class: " + beetleUtf8 + "\r\nClass-Path: file:///C:/Work/\r\n"},
        {"on a share", L"\\\\server\\share\\Work\\" + beetle + L".class", beetle, kTemp, {}, L"\\\\server\\share\\Work",
         kPrivate + L"\\run.jar", "Main-Class: " + beetleUtf8 + "\r\nClass-Path: file:////server/share/Work/\r\n"},
        {"under a TEMP outside the code page without short names", L"C:\\Work\\" + beetle + L".class", beetle,
         userTemp, {}, L"C:\\Work", L"", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        DropOn(platform, row.dropped, row.declared);
        platform.environment[L"TEMP"] = row.temp;
        platform.shortPaths = row.shortPaths;

        EXPECT_EQ(RunLauncher(platform), row.jar.empty() ? ExitCode::NotRun : ExitCode::Launched);
        ASSERT_EQ(platform.runs.size(), 1u);
        const fakes::InterpreterRun& run = platform.runs[0];
        if (row.jar.empty()) {
            EXPECT_EQ(run.Environment, (Environment{{L"CLASSDROP_NAME", userPrivate}}));
        } else {
            EXPECT_EQ(run.Environment, (Environment{{L"CLASSDROP_FOLDER", row.folder}, {L"CLASSDROP_JAVA", kJava},
                                                    {L"CLASSDROP_FILE", row.jar}}));
            const std::string script = run.FilesAtStart.begin()->second;
            EXPECT_NE(script.find("\"%CLASSDROP_JAVA%\" -jar \"%CLASSDROP_FILE%\""), std::string::npos) << script;
            const std::wstring jarPath = (row.temp == kTemp ? kPrivate : userPrivate) + L"\\run.jar";
            ASSERT_TRUE(run.FilesAtStart.contains(jarPath));
            const std::string& jar = run.FilesAtStart.at(jarPath);
            // Stored uncompressed: the manifest's lines and the class's bytes are there as they are.
            EXPECT_NE(jar.find(row.manifestLines), std::string::npos) << jar;
            EXPECT_NE(jar.find(Bytes(platform.fileBytes[row.dropped])), std::string::npos);
        }
        EXPECT_TRUE(platform.files.empty());
        EXPECT_TRUE(platform.folders.empty());
    }
}


// cmd runs every script with /K, so a script cut short (Ctrl+C answered with Y on Microsoft's cmd)
// leaves its console open at cmd's prompt; each script must close the console itself, and only
// after its pause: one "@exit", the last line, after "@pause" (and the popd of a share).
TEST(RunLauncher, EveryScriptClosesItsConsoleOnlyAfterItsPause) {
    std::wstring longFolder = L"C:\\Work";
    while (longFolder.size() < 300) longFolder += L"\\A folder with a long name";
    struct Case {
        const char* name;
        std::wstring dropped;
        void (*setUp)(FakePlatform&);
        std::string ending;  // what the script ends with
    };
    const Case cases[] = {
        {"a class that runs", L"C:\\Work\\Hello.class", [](FakePlatform&) {}, "@echo(\r\n@pause\r\n@exit\r\n"},
        {"a class on a share", L"\\\\server\\share\\Hello.class", [](FakePlatform&) {},
         "@echo(\r\n@pause\r\n@popd\r\n@exit\r\n"},
        {"no Java found", L"C:\\Work\\Hello.class", [](FakePlatform& p) { p.programs.clear(); },
         "@echo(\r\n@pause\r\n@exit\r\n"},
        {"no Java found fits", L"C:\\Work\\Hello.class",
         [](FakePlatform& p) { p.fileBytes[L"C:\\Work\\Hello.class"] = fixtures::MinimalClassFile(L"Hello", 65); },
         "@echo(\r\n@pause\r\n@exit\r\n"},
        {"a name Java cannot be given", L"C:\\Work\\\u0416\u0443\u043a.java", [](FakePlatform&) {},
         "@echo(\r\n@pause\r\n@exit\r\n"},
        {"a folder too long for cmd, without a short form", longFolder + L"\\Hello.class", [](FakePlatform&) {},
         "@echo(\r\n@pause\r\n@exit\r\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        DropOn(platform, row.dropped);
        row.setUp(platform);

        RunLauncher(platform);
        ASSERT_EQ(platform.runs.size(), 1u);
        const fakes::InterpreterRun& run = platform.runs[0];
        EXPECT_NE(run.CommandLine.find(L" /K \"\""), std::wstring::npos) << testing::PrintToString(run.CommandLine);
        EXPECT_EQ(run.CommandLine.find(L" /C "), std::wstring::npos) << testing::PrintToString(run.CommandLine);
        ASSERT_EQ(run.FilesAtStart.size(), 1u);
        const std::string script = run.FilesAtStart.begin()->second;
        EXPECT_TRUE(script.ends_with(row.ending)) << script;
        // No line before the last one is an exit.
        for (std::size_t start = 0, end = script.find("\r\n"); end + 2 < script.size();
             start = end + 2, end = script.find("\r\n", start)) {
            const std::string line = script.substr(start, end - start);
            EXPECT_FALSE(line.starts_with("exit") || line.starts_with("@exit")) << "an exit before the pause:\n" << script;
        }
        EXPECT_TRUE(platform.files.empty()) << "the script was left behind";
    }
}

// Explorer may pass a long path in its 8.3 form. Read as it stands, "LONG~ITU.CLA" is no class
// file to the launcher and no class name to java; by its long name the class runs as itself, and
// the console is titled with that name.
TEST(RunLauncher, ReadsAPathIn83FormByItsLongName) {
    struct Case {
        const char* name;
        std::wstring dropped;
        std::map<std::wstring, std::wstring> longPaths;
        Environment environment;  // what cmd gets
        std::wstring title;
    };
    const Case cases[] = {
        {"a class", L"C:\\PROJEC~1\\LONG~ITU.CLA",
         {{L"C:\\PROJEC~1\\LONG~ITU.CLA", L"C:\\Projects\\A Long Folder Name\\LongNamedHello.class"}},
         {{L"CLASSDROP_FOLDER", L"C:\\Projects\\A Long Folder Name"}, {L"CLASSDROP_JAVA", kJava},
          {L"CLASSDROP_CLASS", L"LongNamedHello"}},
         L"LongNamedHello.class - ClassDrop"},
        {"a jar, given in the \\\\?\\ form", L"\\\\?\\C:\\WORK\\MYAPPL~1.JAR",
         {{L"C:\\WORK\\MYAPPL~1.JAR", L"\\\\?\\C:\\Work\\My Application.jar"}},
         {{L"CLASSDROP_FOLDER", L"C:\\Work"}, {L"CLASSDROP_JAVA", kJava}, {L"CLASSDROP_FILE", L"My Application.jar"}},
         L"My Application.jar - ClassDrop"},
        {"a folder whose name only looks like an alias", L"C:\\Backup~old\\Hello.class", {},
         {{L"CLASSDROP_FOLDER", L"C:\\Backup~old"}, {L"CLASSDROP_JAVA", kJava}, {L"CLASSDROP_CLASS", L"Hello"}},
         L"Hello.class - ClassDrop"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakePlatform platform;
        DropOn(platform, row.dropped);
        if (row.dropped.ends_with(L".CLA")) platform.fileBytes[row.dropped] = fixtures::MinimalClassFile(L"LongNamedHello");
        platform.longPaths = row.longPaths;

        EXPECT_EQ(RunLauncher(platform), ExitCode::Launched);
        ASSERT_EQ(platform.runs.size(), 1u);
        EXPECT_EQ(platform.runs[0].Environment, row.environment);
        EXPECT_EQ(platform.runs[0].ConsoleTitle, row.title);
        EXPECT_TRUE(platform.files.empty());
    }
}

}  // namespace
}  // namespace classdrop
