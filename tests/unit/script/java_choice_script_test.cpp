#include <gtest/gtest.h>

#include "console_ending.h"
#include "java_choice_script.h"
#include "launch_script.h"

namespace classdrop {
namespace {

using Lines = std::vector<std::wstring>;

FoundJava Java(const std::wstring& home, std::optional<JavaRelease> release, ReleaseSource source, bool jdk = false) {
    return {home + L"\\bin\\java.exe", home, release, source, jdk};
}

JavaLaunch Launch(JavaCommand command, JavaRequirement requirement, std::vector<FoundJava> javas,
                  std::optional<std::size_t> chosen, bool shown = false) {
    JavaLaunch launch;
    launch.Folder = L"C:\\Work";
    launch.Command = command;
    launch.Target = command == JavaCommand::RunClass ? L"Hello" : L"App.jar";
    if (chosen) launch.JavaProgram = javas[*chosen].Program;
    launch.Choice = {requirement, std::move(javas), chosen, shown};
    return launch;
}

// cmd loses an inherited ERRORLEVEL variable before java runs.
const std::wstring kSetErrorLevel = L"@set ERRORLEVEL=";
const std::wstring kCommand = L"cd /d \"%CLASSDROP_FOLDER%\" && \"%CLASSDROP_JAVA%\" ";
const Lines kEnd = [] {
    Lines end = ExitCodeLines();
    end.insert(end.end(), {L"@echo(", L"@pause"});
    return end;
}();

Lines Joined(Lines first, const Lines& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

TEST(JavaChoiceScript, SaysNothingNewWhenTheFirstJavaRuns) {
    const JavaLaunch launch = Launch(JavaCommand::RunClass, {JavaNeed::ReleaseOrLater, 17},
                                     {Java(L"C:\\jdk-21", 21, ReleaseSource::ReleaseFile)}, 0);
    EXPECT_EQ(ComposeLaunchScript(launch), Joined({kSetErrorLevel, kCommand + L"\"%CLASSDROP_CLASS%\""}, kEnd));
}

TEST(JavaChoiceScript, SaysWhyTheFirstJavaWasPassedOver) {
    const struct {
        const char* name;
        JavaLaunch launch;
        std::wstring note;
        std::wstring command;
    } cases[] = {
        {"too old", Launch(JavaCommand::RunClass, {JavaNeed::ReleaseOrLater, 17},
                           {Java(L"C:\\jre8", 8, ReleaseSource::ReleaseFile), Java(L"C:\\jdk-21", 21, ReleaseSource::FolderName)}, 1),
         L"@echo Note: the first Java found, in \"%CLASSDROP_HOME_1%\", is Java 8, and this class needs Java 17 or later; "
         L"Java 21 runs it instead.",
         L"\"%CLASSDROP_CLASS%\""},
        {"unknown, a known one later", Launch(JavaCommand::RunJar, {JavaNeed::ReleaseOrLater, 21},
                                              {Java(L"C:\\tools", std::nullopt, ReleaseSource::Unknown),
                                               Java(L"C:\\jdk-21", 21, ReleaseSource::VersionBlock)}, 1),
         L"@echo Note: the first Java found, in \"%CLASSDROP_HOME_1%\", is of unknown release, and this jar's main class "
         L"needs Java 21 or later; Java 21 runs it instead.",
         L"-jar \"%CLASSDROP_FILE%\""},
        {"a runtime for a source file", Launch(JavaCommand::RunSourceFile, {JavaNeed::JdkOrLater, 11},
                                               {Java(L"C:\\jre17", 17, ReleaseSource::ReleaseFile, false),
                                                Java(L"C:\\jdk17", 17, ReleaseSource::ReleaseFile, true)}, 1),
         L"@echo Note: the first Java found, in \"%CLASSDROP_HOME_1%\", is a Java 17 runtime, not a JDK, and this source "
         L"file needs a JDK 11 or later; JDK 17 runs it instead.",
         L"\"%CLASSDROP_FILE%\""},
        {"preview features", Launch(JavaCommand::RunClass, {JavaNeed::ExactRelease, 21},
                                    {Java(L"C:\\jdk-22", 22, ReleaseSource::ReleaseFile), Java(L"C:\\jdk-21", 21, ReleaseSource::ReleaseFile)}, 1),
         L"@echo Note: the first Java found, in \"%CLASSDROP_HOME_1%\", is Java 22, and this class was built with preview "
         L"features of Java 21 and needs exactly that release; Java 21 runs it instead.",
         L"--enable-preview \"%CLASSDROP_CLASS%\""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComposeLaunchScript(row.launch), Joined({row.note, kSetErrorLevel, kCommand + row.command}, kEnd));
        // The folders reach cmd only as variables.
        const std::vector<EnvironmentEntry> environment = ScriptEnvironment(row.launch);
        ASSERT_GE(environment.size(), 5u);
        EXPECT_EQ(environment[environment.size() - 2], (EnvironmentEntry{L"CLASSDROP_HOME_1", row.launch.Choice.Javas[0].Home}));
        EXPECT_EQ(environment.back(), (EnvironmentEntry{L"CLASSDROP_HOME_2", row.launch.Choice.Javas[1].Home}));
    }
}

TEST(JavaChoiceScript, ExplainsWhenNoJavaFoundCanRunTheFile) {
    const struct {
        const char* name;
        JavaLaunch launch;
        Lines expected;
    } cases[] = {
        {"too old", Launch(JavaCommand::RunClass, {JavaNeed::ReleaseOrLater, 21},
                           {Java(L"C:\\jre8", 8, ReleaseSource::ReleaseFile), Java(L"C:\\jdk-17", 17, ReleaseSource::RegistryKeyName)},
                           std::nullopt),
         {L"@echo This class needs Java 21 or later, and no Java found can run it:",
          L"@echo   Java 8 in \"%CLASSDROP_HOME_1%\"", L"@echo   Java 17 in \"%CLASSDROP_HOME_2%\"",
          L"@echo To run it, install Java 21 or later, or set JAVA_HOME to the folder of one, and drop the file again.",
          L"@echo(", L"@pause"}},
        {"preview", Launch(JavaCommand::RunJar, {JavaNeed::ExactRelease, 21}, {Java(L"C:\\jdk-22", 22, ReleaseSource::ReleaseFile)},
                           std::nullopt),
         {L"@echo This jar's main class was built with preview features of Java 21 and needs exactly that release, and no "
          L"Java found can run it:",
          L"@echo   Java 22 in \"%CLASSDROP_HOME_1%\"",
          L"@echo To run it, install Java 21, or set JAVA_HOME to the folder of one, and drop the file again.", L"@echo(",
          L"@pause"}},
        {"no JDK", Launch(JavaCommand::RunSourceFile, {JavaNeed::JdkOrLater, 11},
                          {Java(L"C:\\jre17", 17, ReleaseSource::ReleaseFile, false), Java(L"C:\\jdk8", 8, ReleaseSource::FolderName, true)},
                          std::nullopt),
         {L"@echo This source file needs a JDK 11 or later, and no Java found can run it:",
          L"@echo   Java 17 runtime in \"%CLASSDROP_HOME_1%\"", L"@echo   JDK 8 in \"%CLASSDROP_HOME_2%\"",
          L"@echo To run it, install a JDK 11 or later, or set JAVA_HOME to the folder of one, and drop the file again.",
          L"@echo(", L"@pause"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComposeLaunchScript(row.launch), row.expected);
        std::vector<EnvironmentEntry> homes;
        for (std::size_t i = 0; i < row.launch.Choice.Javas.size(); ++i) {
            homes.push_back({L"CLASSDROP_HOME_" + std::to_wstring(i + 1), row.launch.Choice.Javas[i].Home});
        }
        EXPECT_EQ(ScriptEnvironment(row.launch), homes);
    }
}

TEST(JavaChoiceScript, ShowsEveryJavaAndTheVerdictWhenAsked) {
    const JavaLaunch launch = Launch(JavaCommand::RunClass, {JavaNeed::ReleaseOrLater, 17},
                                     {Java(L"C:\\jre8", 8, ReleaseSource::ReleaseFile),
                                      Java(L"C:\\odd", std::nullopt, ReleaseSource::Unknown),
                                      Java(L"C:\\jdk-21", 21, ReleaseSource::VersionBlock),
                                      Java(L"C:\\zulu-17", 17, ReleaseSource::RegistryKeyName),
                                      Java(L"C:\\jdk-11", 11, ReleaseSource::FolderName)},
                                     2, true);
    const Lines expected = Joined(
        {L"@echo Java choice: This class needs Java 17 or later.",
         L"@echo Java choice: 1. Java 8 (from its release file) in \"%CLASSDROP_HOME_1%\": too old",
         L"@echo Java choice: 2. a Java of unknown release (nothing tells) in \"%CLASSDROP_HOME_2%\": passed over: its "
         L"release is unknown, and a later one is known to run the file",
         L"@echo Java choice: 3. Java 21 (from the version block of its java.exe) in \"%CLASSDROP_HOME_3%\": chosen",
         L"@echo Java choice: 4. Java 17 (from its registry key's name) in \"%CLASSDROP_HOME_4%\": not needed: an earlier "
         L"one runs the file",
         L"@echo Java choice: 5. Java 11 (from its folder's name) in \"%CLASSDROP_HOME_5%\": too old",
         L"@echo Note: the first Java found, in \"%CLASSDROP_HOME_1%\", is Java 8, and this class needs Java 17 or later; "
         L"Java 21 runs it instead.",
         L"@echo Uses: only what every Java has, as far as ClassDrop can tell.",
         kSetErrorLevel, kCommand + L"\"%CLASSDROP_CLASS%\""},
        kEnd);
    EXPECT_EQ(ComposeLaunchScript(launch), expected);

    // The first of unknown release runs when none is known to.
    const JavaLaunch unknown = Launch(JavaCommand::RunClass, {JavaNeed::ReleaseOrLater, 17},
                                      {Java(L"C:\\odd", std::nullopt, ReleaseSource::Unknown)}, 0, true);
    EXPECT_EQ(ComposeLaunchScript(unknown)[1],
              L"@echo Java choice: 1. a Java of unknown release (nothing tells) in \"%CLASSDROP_HOME_1%\": chosen: its "
              L"release is unknown, and no Java found is known to run the file");
}

TEST(JavaChoiceScript, IsAsciiWhateverTheFoldersAre) {
    const JavaLaunch launch = Launch(JavaCommand::RunClass, {JavaNeed::ReleaseOrLater, 17},
                                     {Java(L"C:\\R&D %PATH% \u00dcbung \U0001F680 \"", 8, ReleaseSource::ReleaseFile)},
                                     std::nullopt, true);
    for (const std::wstring& line : ComposeLaunchScript(launch)) {
        for (const wchar_t c : line) EXPECT_LT(static_cast<unsigned>(c), 0x80u) << "in: " << std::string(line.begin(), line.end());
        EXPECT_EQ(line.find(L"R&D"), std::wstring::npos);
    }
}

}  // namespace
}  // namespace classdrop
