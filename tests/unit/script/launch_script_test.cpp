#include <gtest/gtest.h>

#include <algorithm>

#include "console_ending.h"
#include "dropped_path.h"
#include "launch_script.h"
#include "printers.h"

namespace classdrop {
namespace {

using Lines = std::vector<std::wstring>;

const std::wstring kJava = L"C:\\Program Files\\Java\\jdk-17\\bin\\java.exe";

// A launch script's lines: cmd's own exit code unhidden, java with `arguments` in its folder, the
// exit code, the pause.
Lines Script(const std::wstring& arguments, bool share = false) {
    Lines lines = {
        L"@set ERRORLEVEL=",
        std::wstring(share ? L"pushd" : L"cd /d") + L" \"%CLASSDROP_FOLDER%\" && \"%CLASSDROP_JAVA%\" " + arguments,
    };
    for (const std::wstring& line : ExitCodeLines()) lines.push_back(line);
    lines.insert(lines.end(), {L"@echo(", L"@pause"});
    if (share) lines.push_back(L"@popd");
    return lines;
}

const Lines kFolderScript = Script(L"\"%CLASSDROP_CLASS%\"");
const Lines kShareScript = Script(L"\"%CLASSDROP_CLASS%\"", true);

// The launch of a file of no known kind: its name goes to java in its folder.
JavaLaunch PlainLaunch(const LaunchTarget& target) {
    JavaLaunch launch = PlanJavaLaunch(target, DroppedFileKind::Other, L"");
    launch.JavaProgram = kJava;
    return launch;
}

// Every %NAME% in the script must be one the launcher sets, expanded inside quotes where
// & | < > ^ ( ) are plain characters; anything else would expand to whatever the user's
// environment holds. The one exception is cmd's own exit code of the last program.
void ExpectOnlyQuotedReferencesTo(const Lines& lines, const std::vector<EnvironmentEntry>& environment) {
    for (const std::wstring& line : lines) {
        SCOPED_TRACE(testing::Message() << "line: " << line);
        for (std::size_t open = line.find(L'%'); open != std::wstring::npos; open = line.find(L'%', open + 1)) {
            const std::size_t close = line.find(L'%', open + 1);
            ASSERT_NE(close, std::wstring::npos);
            const std::wstring name = line.substr(open + 1, close - open - 1);
            open = close;
            if (name == L"errorlevel") continue;
            EXPECT_TRUE(std::any_of(environment.begin(), environment.end(),
                                    [&](const EnvironmentEntry& entry) { return entry.Name == name; }))
                << "unset variable " << name;
            EXPECT_EQ(line.substr(close - name.size() - 2, 1) + line.substr(close + 1, 1), L"\"\"")
                << name << " outside quotes";
        }
    }
}

struct ScriptCase {
    LaunchTarget target;
    const Lines* lines;
    std::wstring folderValue;  // what the script's cd reaches
};

// Folders and names that break a script into which they are pasted raw: command separators,
// redirection, escapes, variable references (%PATH% would be expanded), delayed-expansion marks,
// parentheses, non-ASCII text that no code page holds in full, and surrogate pairs.
const ScriptCase kScriptCases[] = {
    {{L"C:\\My Classes", L"Hello"}, &kFolderScript, L"C:\\My Classes"},
    {{L"C:", L"Hello"}, &kFolderScript, L"C:\\"},
    {{L"D:\\R&D", L"Main"}, &kFolderScript, L"D:\\R&D"},
    {{L"C:\\a | b > c < d", L"X"}, &kFolderScript, L"C:\\a | b > c < d"},
    {{L"C:\\100% ^sure^ %PATH% %%", L"App%TEMP%"}, &kFolderScript, L"C:\\100% ^sure^ %PATH% %%"},
    {{L"C:\\Bang! (x) ;,='`", L"Hi!there!"}, &kFolderScript, L"C:\\Bang! (x) ;,='`"},
    {{L"C:\\\u00dcbung\\\u0416\u0443\u043a\\\u65e5\u672c \U0001F680", L"Gr\u00fc\u00df"}, &kFolderScript,
     L"C:\\\u00dcbung\\\u0416\u0443\u043a\\\u65e5\u672c \U0001F680"},
    {{L"C:\\-x\\/c", L"-version"}, &kFolderScript, L"C:\\-x\\/c"},
    {{L"C:\\Work", L""}, &kFolderScript, L"C:\\Work"},
    {{L"\\\\Server\\Share", L"Hello"}, &kShareScript, L"\\\\Server\\Share"},
    {{L"\\\\Server\\Share\\R&D \u00dcbung", L"Hello"}, &kShareScript, L"\\\\Server\\Share\\R&D \u00dcbung"},
};

TEST(ComposeLaunchScript, IsFixedTextWhateverTheFolderAndClassName) {
    for (const ScriptCase& row : kScriptCases) {
        SCOPED_TRACE(testing::Message() << "folder: " << row.target.Directory << ", class: " << row.target.ClassName);
        const JavaLaunch launch = PlainLaunch(row.target);
        EXPECT_EQ(ComposeLaunchScript(launch), *row.lines);
        const std::vector<EnvironmentEntry> expected = {
            {L"CLASSDROP_FOLDER", row.folderValue},
            {L"CLASSDROP_JAVA", kJava},
            {L"CLASSDROP_CLASS", row.target.ClassName},
        };
        EXPECT_EQ(ScriptEnvironment(launch), expected);
        ExpectOnlyQuotedReferencesTo(ComposeLaunchScript(launch), ScriptEnvironment(launch));
    }
}

struct JavaLaunchCase {
    const char* name;
    JavaLaunch launch;
    Lines lines;
    std::vector<EnvironmentEntry> environment;
};

const std::wstring kNoteLine =
    L"@echo Note: this class calls itself \"%CLASSDROP_DECLARED%\", but the folders above it do not match that "
    L"package; running it from its own folder.";

const JavaLaunchCase kJavaLaunchCases[] = {
    {"class in a package, from its root",
     {L"C:\\proj\\out", JavaCommand::RunClass, L"com.example.Hello", L"", kJava, L""},
     kFolderScript,
     {{L"CLASSDROP_FOLDER", L"C:\\proj\\out"}, {L"CLASSDROP_JAVA", kJava}, {L"CLASSDROP_CLASS", L"com.example.Hello"}}},
    {"package root at a drive root, with a class path",
     {L"C:", JavaCommand::RunClass, L"com.Hello", L"", kJava, L".;C:\\lib\\x.jar"},
     kFolderScript,
     {{L"CLASSDROP_FOLDER", L"C:\\"}, {L"CLASSDROP_JAVA", kJava}, {L"CLASSDROP_CLASS", L"com.Hello"},
      {L"CLASSPATH", L".;C:\\lib\\x.jar"}}},
    {"jar, with java in a folder that needs quoting",
     {L"C:\\R&D (x)", JavaCommand::RunJar, L"App & Co.jar", L"", L"C:\\J&K (x)\\bin\\java.exe", L""},
     Script(L"-jar \"%CLASSDROP_FILE%\""),
     {{L"CLASSDROP_FOLDER", L"C:\\R&D (x)"}, {L"CLASSDROP_JAVA", L"C:\\J&K (x)\\bin\\java.exe"},
      {L"CLASSDROP_FILE", L"App & Co.jar"}}},
    {"source file on a share",
     {L"\\\\Server\\Share", JavaCommand::RunSourceFile, L"Hello.java", L"", kJava, L""},
     Script(L"\"%CLASSDROP_FILE%\"", true),
     {{L"CLASSDROP_FOLDER", L"\\\\Server\\Share"}, {L"CLASSDROP_JAVA", kJava}, {L"CLASSDROP_FILE", L"Hello.java"}}},
    // The declared name comes from the file's bytes: it too reaches cmd only inside quotes.
    {"package that does not match its folders",
     {L"C:\\Downloads", JavaCommand::RunClass, L"Hello", L"com.example.Hello&calc", kJava, L""},
     [] {
         Lines lines = kFolderScript;
         lines.insert(lines.begin(), kNoteLine);
         return lines;
     }(),
     {{L"CLASSDROP_FOLDER", L"C:\\Downloads"}, {L"CLASSDROP_JAVA", kJava}, {L"CLASSDROP_CLASS", L"Hello"},
      {L"CLASSDROP_DECLARED", L"com.example.Hello&calc"}}},
    // A hostile class may declare a name of 65,535 characters; the note shows its first 200.
    {"a declared name too long to show whole",
     {L"C:\\Downloads", JavaCommand::RunClass, L"Hello", std::wstring(65535, L'x'), kJava, L""},
     [] {
         Lines lines = kFolderScript;
         lines.insert(lines.begin(), kNoteLine);
         return lines;
     }(),
     {{L"CLASSDROP_FOLDER", L"C:\\Downloads"}, {L"CLASSDROP_JAVA", kJava}, {L"CLASSDROP_CLASS", L"Hello"},
      {L"CLASSDROP_DECLARED", std::wstring(200, L'x') + L"..."}}},
    // Without Java the console explains, and nothing else runs.
    {"no Java found",
     {L"C:\\Work", JavaCommand::RunClass, L"Hello", L"", L"", L".;C:\\lib"},
     {L"@echo Java was not found: there is no java.exe in the folders of PATH, in JAVA_HOME\\bin, or where the "
      L"registry says a JDK or JRE is installed.",
      L"@echo To run this file, install a JDK, a free one from adoptium.net for example, and drop the file again: "
      L"ClassDrop finds it by itself, with no PATH setting and no restart.",
      L"@echo For a JDK unzipped into a folder of your own, set JAVA_HOME to that folder.",
      L"@echo(", L"@pause"},
     {}},
};

TEST(ComposeLaunchScript, RunsEachKindOfLaunchWithFixedText) {
    for (const JavaLaunchCase& row : kJavaLaunchCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComposeLaunchScript(row.launch), row.lines);
        EXPECT_EQ(ScriptEnvironment(row.launch), row.environment);
        ExpectOnlyQuotedReferencesTo(row.lines, row.environment);
    }
}

TEST(ComposeLaunchScript, GivesJavaWhatTheProgramUses) {
    const auto launch = [](JavaCommand command, const std::wstring& target, auto change) {
        JavaLaunch planned;
        planned.Folder = L"C:\\Work";
        planned.Command = command;
        planned.Target = target;
        planned.JavaProgram = kJava;
        change(planned);
        return planned;
    };
    const struct {
        const char* name;
        JavaLaunch launch;
        std::wstring arguments;  // what java gets after its path
        std::vector<EnvironmentEntry> added;
    } cases[] = {
        {"JavaFX from an SDK",
         launch(JavaCommand::RunClass, L"Hello",
                [](JavaLaunch& l) {
                    l.ModulePath = L"C:\\Users\\ada\\javafx-sdk-21 & co\\lib";
                    l.AddModules = {L"javafx.controls", L"javafx.fxml"};
                }),
         L"--module-path \"%CLASSDROP_MODULE_PATH%\" --add-modules javafx.controls,javafx.fxml \"%CLASSDROP_CLASS%\"",
         {{L"CLASSDROP_MODULE_PATH", L"C:\\Users\\ada\\javafx-sdk-21 & co\\lib"}}},
        {"a Java 9 asked for JAXB, a jar", launch(JavaCommand::RunJar, L"App.jar", [](JavaLaunch& l) { l.AddModules = {L"java.xml.bind"}; }),
         L"--add-modules java.xml.bind -jar \"%CLASSDROP_FILE%\"", {}},
        {"a UTF-8 source before Java 18", launch(JavaCommand::RunSourceFile, L"Hello.java", [](JavaLaunch& l) { l.SourceAsUtf8 = true; }),
         L"-Dfile.encoding=UTF-8 \"%CLASSDROP_FILE%\"", {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const Lines lines = ComposeLaunchScript(row.launch);
        EXPECT_NE(std::find(lines.begin(), lines.end(), L"cd /d \"%CLASSDROP_FOLDER%\" && \"%CLASSDROP_JAVA%\" " + row.arguments),
                  lines.end());
        const std::vector<EnvironmentEntry> environment = ScriptEnvironment(row.launch);
        for (const EnvironmentEntry& entry : row.added) {
            EXPECT_NE(std::find(environment.begin(), environment.end(), entry), environment.end()) << entry.Name;
        }
        ExpectOnlyQuotedReferencesTo(lines, environment);
    }
}

TEST(ComposeLaunchScript, NamesWhatTheProgramUsesThatIsFoundNowhere) {
    JavaLaunch launch = PlainLaunch({L"C:\\Work", L"Hello"});
    launch.Uses.Missing = {L"a.B", L"org.example.Util&calc"};
    const Lines lines = ComposeLaunchScript(launch);
    EXPECT_EQ(lines.front(), L"@echo Note: this class uses \"%CLASSDROP_MISSING%\", found neither in the JDK, nor under "
                             L"\"%CLASSDROP_FOLDER%\", nor in the jars there and in its lib and libs folders.");
    const std::vector<EnvironmentEntry> environment = ScriptEnvironment(launch);
    EXPECT_NE(std::find(environment.begin(), environment.end(), EnvironmentEntry{L"CLASSDROP_MISSING", L"a.B and org.example.Util&calc"}),
              environment.end());
    ExpectOnlyQuotedReferencesTo(lines, environment);

    // Past the bound nothing found is used, and nothing is said.
    launch.Uses.PastBound = true;
    EXPECT_EQ(ComposeLaunchScript(launch), kFolderScript);
}

TEST(ClassPathFor, KeepsTheWorkingFolderOnAClassPathForClassesOnly) {
    EXPECT_EQ(ClassPathFor(JavaCommand::RunClass, L"C:\\lib\\a.jar;D:\\classes"), L".;C:\\lib\\a.jar;D:\\classes");
    EXPECT_EQ(ClassPathFor(JavaCommand::RunClass, L""), L"");
    EXPECT_EQ(ClassPathFor(JavaCommand::RunJar, L"C:\\lib\\a.jar"), L"");
    EXPECT_EQ(ClassPathFor(JavaCommand::RunSourceFile, L"C:\\lib\\a.jar"), L"");
}

TEST(ClassPathFor, PutsTheJarsBesideTheProgramBeforeTheUsersEntries) {
    const std::vector<JarOnClassPath> jars = {{L"algs4.jar", L"StdOut"}, {L"lib\\util.jar", L"org.example.Util"}};
    const std::wstring bin = L"C:\\jdk-11\\bin";
    const struct {
        const char* name;
        JavaCommand command;
        std::wstring value;
        std::vector<JarOnClassPath> jars;
        std::wstring folderOffWith;
        std::wstring expected;
    } cases[] = {
        {"class, no CLASSPATH", JavaCommand::RunClass, L"", jars, L"", L".;algs4.jar;lib\\util.jar"},
        {"class, with CLASSPATH", JavaCommand::RunClass, L"C:\\x.jar", jars, L"", L".;algs4.jar;lib\\util.jar;C:\\x.jar"},
        {"jar: java -jar ignores it", JavaCommand::RunJar, L"C:\\x.jar", jars, L"", L""},
        {"source, no CLASSPATH: the folder first, as java's default", JavaCommand::RunSourceFile, L"", jars, L"",
         L".;algs4.jar;lib\\util.jar"},
        {"source, with CLASSPATH: as the user has it, after the jars", JavaCommand::RunSourceFile, L"C:\\x.jar", jars, L"",
         L"algs4.jar;lib\\util.jar;C:\\x.jar"},
        {"source, nothing added: left as it is", JavaCommand::RunSourceFile, L".;C:\\x.jar", {}, L"", L""},
        {"source, folder off: the user's other entries stay", JavaCommand::RunSourceFile, L".;C:\\x.jar;;.\\", {}, bin,
         L"C:\\x.jar"},
        {"source, folder off, jars", JavaCommand::RunSourceFile, L"", jars, bin, L"algs4.jar;lib\\util.jar"},
        {"source, folder off, nothing else: the stand-in, never empty", JavaCommand::RunSourceFile, L"", {}, bin, bin},
        {"source, folder off, only the folder listed", JavaCommand::RunSourceFile, L".", {}, bin, bin},
        {"class: folder off does not apply", JavaCommand::RunClass, L"", {}, bin, L""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ClassPathFor(row.command, row.value, row.jars, row.folderOffWith), row.expected);
    }
}

TEST(ScriptFileBytes, EndsEveryLineWithCarriageReturnAndLineFeed) {
    EXPECT_EQ(ScriptFileBytes({L"@echo.", L"@pause"}), "@echo.\r\n@pause\r\n");
    EXPECT_EQ(ScriptFileBytes({L"", L"x"}), "\r\nx\r\n");
    EXPECT_EQ(ScriptFileBytes({}), "");
}

}  // namespace
}  // namespace classdrop
