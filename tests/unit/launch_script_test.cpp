#include <gtest/gtest.h>

#include <algorithm>

#include "java_launch.h"
#include "launch_plan.h"
#include "printers.h"

namespace classdrop {
namespace {

using Lines = std::vector<std::wstring>;

const Lines kFolderScript = {
    L"cd /d \"%CLASSDROP_FOLDER%\" && java \"%CLASSDROP_CLASS%\"",
    L"@echo.",
    L"@pause",
};

const Lines kShareScript = {
    L"pushd \"%CLASSDROP_FOLDER%\" && java \"%CLASSDROP_CLASS%\"",
    L"@echo.",
    L"@pause",
    L"@popd",
};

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
        EXPECT_EQ(ComposeLaunchScript(row.target), *row.lines);
    }
}

TEST(ScriptEnvironment, CarriesTheFolderAndClassNameUnchanged) {
    for (const ScriptCase& row : kScriptCases) {
        SCOPED_TRACE(testing::Message() << "folder: " << row.target.Directory << ", class: " << row.target.ClassName);
        const std::vector<EnvironmentEntry> expected = {
            {L"CLASSDROP_FOLDER", row.folderValue},
            {L"CLASSDROP_CLASS", row.target.ClassName},
        };
        EXPECT_EQ(ScriptEnvironment(row.target), expected);
    }
}

TEST(ComposeLaunchScript, RefersOnlyToTheVariablesItsEnvironmentSets) {
    // Every %NAME% in the script must be one the launcher sets; anything else would expand to
    // whatever the user's environment holds.
    for (const ScriptCase& row : kScriptCases) {
        std::vector<std::wstring> names;
        for (const EnvironmentEntry& entry : ScriptEnvironment(row.target)) names.push_back(entry.Name);
        for (const std::wstring& line : ComposeLaunchScript(row.target)) {
            SCOPED_TRACE(testing::Message() << "line: " << line);
            std::size_t open = line.find(L'%');
            while (open != std::wstring::npos) {
                const std::size_t close = line.find(L'%', open + 1);
                ASSERT_NE(close, std::wstring::npos);
                const std::wstring name = line.substr(open + 1, close - open - 1);
                EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << "unknown variable " << name;
                // Expanded inside quotes, where & | < > ^ ( ) are plain characters.
                EXPECT_EQ(line[open - 1], L'"');
                EXPECT_EQ(line[close + 1], L'"');
                open = line.find(L'%', close + 1);
            }
        }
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
     {L"C:\\proj\\out", JavaCommand::RunClass, L"com.example.Hello", L""},
     kFolderScript,
     {{L"CLASSDROP_FOLDER", L"C:\\proj\\out"}, {L"CLASSDROP_CLASS", L"com.example.Hello"}}},
    {"package root at a drive root",
     {L"C:", JavaCommand::RunClass, L"com.Hello", L""},
     kFolderScript,
     {{L"CLASSDROP_FOLDER", L"C:\\"}, {L"CLASSDROP_CLASS", L"com.Hello"}}},
    {"jar",
     {L"C:\\R&D (x)", JavaCommand::RunJar, L"App & Co.jar", L""},
     {L"cd /d \"%CLASSDROP_FOLDER%\" && java -jar \"%CLASSDROP_FILE%\"", L"@echo.", L"@pause"},
     {{L"CLASSDROP_FOLDER", L"C:\\R&D (x)"}, {L"CLASSDROP_FILE", L"App & Co.jar"}}},
    {"source file on a share",
     {L"\\\\Server\\Share", JavaCommand::RunSourceFile, L"Hello.java", L""},
     {L"pushd \"%CLASSDROP_FOLDER%\" && java \"%CLASSDROP_FILE%\"", L"@echo.", L"@pause", L"@popd"},
     {{L"CLASSDROP_FOLDER", L"\\\\Server\\Share"}, {L"CLASSDROP_FILE", L"Hello.java"}}},
    // The declared name comes from the file's bytes: it too reaches cmd only inside quotes.
    {"package that does not match its folders",
     {L"C:\\Downloads", JavaCommand::RunClass, L"Hello", L"com.example.Hello&calc"},
     {kNoteLine, L"cd /d \"%CLASSDROP_FOLDER%\" && java \"%CLASSDROP_CLASS%\"", L"@echo.", L"@pause"},
     {{L"CLASSDROP_FOLDER", L"C:\\Downloads"}, {L"CLASSDROP_CLASS", L"Hello"},
      {L"CLASSDROP_DECLARED", L"com.example.Hello&calc"}}},
};

TEST(ComposeLaunchScript, RunsEachKindOfLaunchWithFixedText) {
    for (const JavaLaunchCase& row : kJavaLaunchCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComposeLaunchScript(row.launch), row.lines);
        EXPECT_EQ(ScriptEnvironment(row.launch), row.environment);
        // Every reference is to a variable that is set, and stands inside quotes.
        for (const std::wstring& line : row.lines) {
            for (std::size_t open = line.find(L'%'); open != std::wstring::npos; open = line.find(L'%', open + 1)) {
                const std::size_t close = line.find(L'%', open + 1);
                ASSERT_NE(close, std::wstring::npos);
                const std::wstring name = line.substr(open + 1, close - open - 1);
                EXPECT_TRUE(std::any_of(row.environment.begin(), row.environment.end(),
                                        [&](const EnvironmentEntry& entry) { return entry.Name == name; }))
                    << "unset variable " << name;
                EXPECT_EQ(line.substr(open - 1, 1) + line.substr(close + 1, 1), L"\"\"");
                open = close;
            }
        }
    }
}

TEST(ScriptFileBytes, EndsEveryLineWithCarriageReturnAndLineFeed) {
    EXPECT_EQ(ScriptFileBytes(kFolderScript),
              "cd /d \"%CLASSDROP_FOLDER%\" && java \"%CLASSDROP_CLASS%\"\r\n"
              "@echo.\r\n"
              "@pause\r\n");
    EXPECT_EQ(ScriptFileBytes({L"", L"x"}), "\r\nx\r\n");
    EXPECT_EQ(ScriptFileBytes({}), "");
}

struct ScriptPathCase {
    std::wstring temp;
    std::wstring fallback;
    std::uint32_t processId;
    std::wstring expected;
};

TEST(LaunchScriptPath, JoinsTheTempFolderAndANameOfThisRunsOwn) {
    const ScriptPathCase cases[] = {
        {L"C:\\TEMP", L"C:\\Windows\\Temp\\", 1234, L"C:\\TEMP\\$$temp$$1234.bat"},
        {L"C:\\TEMP\\", L"C:\\Windows\\Temp\\", 1234, L"C:\\TEMP\\$$temp$$1234.bat"},
        {L"C:\\", L"C:\\Windows\\Temp\\", 8, L"C:\\$$temp$$8.bat"},
        {L"C:\\Users\\Ada Lovelace\\AppData\\Local\\Temp", L"", 4294967295u,
         L"C:\\Users\\Ada Lovelace\\AppData\\Local\\Temp\\$$temp$$4294967295.bat"},
        {L"C:\\R&D \u00dcbung", L"", 0, L"C:\\R&D \u00dcbung\\$$temp$$0.bat"},
        // No TEMP: the system's temporary folder, not the root of the current drive.
        {L"", L"C:\\Windows\\Temp\\", 77, L"C:\\Windows\\Temp\\$$temp$$77.bat"},
        {L"", L"C:\\Windows\\Temp", 77, L"C:\\Windows\\Temp\\$$temp$$77.bat"},
    };
    for (const ScriptPathCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "TEMP: " << row.temp << ", pid " << row.processId);
        EXPECT_EQ(LaunchScriptPath(row.temp, row.fallback, row.processId), row.expected);
    }
}

TEST(LaunchScriptPath, DiffersForLaunchersRunningAtTheSameTime) {
    EXPECT_NE(LaunchScriptPath(L"C:\\TEMP", L"", 100), LaunchScriptPath(L"C:\\TEMP", L"", 1000));
    EXPECT_NE(LaunchScriptPath(L"C:\\TEMP", L"", 12), LaunchScriptPath(L"C:\\TEMP", L"", 121));
}

}  // namespace
}  // namespace classdrop
