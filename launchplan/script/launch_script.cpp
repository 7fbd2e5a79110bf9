#include "launch_script.h"

#include "ascii_text.h"
#include "console_ending.h"
#include "console_text.h"
#include "dropped_path.h"
#include "java_choice_script.h"
#include "program_uses_script.h"

namespace classdrop {
namespace {

constexpr std::wstring_view kFolderVariable = L"CLASSDROP_FOLDER";
constexpr std::wstring_view kJavaVariable = L"CLASSDROP_JAVA";
constexpr std::wstring_view kClassVariable = L"CLASSDROP_CLASS";
constexpr std::wstring_view kFileVariable = L"CLASSDROP_FILE";
constexpr std::wstring_view kDeclaredVariable = L"CLASSDROP_DECLARED";
constexpr std::wstring_view kClassPathVariable = L"CLASSPATH";
constexpr std::wstring_view kModulePathVariable = L"CLASSDROP_MODULE_PATH";

std::wstring Expanded(std::wstring_view variable) {
    return L"\"%" + std::wstring(variable) + L"%\"";
}

std::wstring JavaLine(const JavaLaunch& launch) {
    std::wstring java = Expanded(kJavaVariable);
    if (launch.Choice.Requirement.Need == JavaNeed::ExactRelease) java += L" --enable-preview";
    if (launch.SourceAsUtf8) java += L" -Dfile.encoding=UTF-8";
    if (!launch.ModulePath.empty()) java += L" --module-path " + Expanded(kModulePathVariable);
    // Module names are the fixed ones of the table of optional modules: ASCII letters and dots.
    for (std::size_t i = 0; i < launch.AddModules.size(); ++i) {
        java += (i == 0 ? L" --add-modules " : L",") + launch.AddModules[i];
    }
    switch (launch.Command) {
        case JavaCommand::RunJar: return java + L" -jar " + Expanded(kFileVariable);
        case JavaCommand::RunSourceFile: return java + L" " + Expanded(kFileVariable);
        case JavaCommand::RunClass: break;
    }
    return java + L" " + Expanded(kClassVariable);
}

std::vector<std::wstring> JavaNotFoundScript() {
    return {
        L"@echo Java was not found: there is no java.exe in the folders of PATH, in JAVA_HOME\\bin, or where "
        L"the registry says a JDK or JRE is installed.",
        L"@echo To run this file, install a JDK, a free one from adoptium.net for example, and drop the file again: "
        L"ClassDrop finds it by itself, with no PATH setting and no restart.",
        L"@echo For a JDK unzipped into a folder of your own, set JAVA_HOME to that folder.",
        L"@echo(",
        L"@pause",
    };
}

}  // namespace

std::vector<std::wstring> ComposeLaunchScript(const JavaLaunch& launch) {
    if (launch.JavaProgram.empty()) {
        return launch.Choice.Javas.empty() ? JavaNotFoundScript() : NoFittingJavaScript(launch);
    }
    const bool network = IsNetworkFolder(WorkingFolder(launch.Folder));
    std::vector<std::wstring> lines = JavaChoiceLines(launch);
    for (std::wstring& line : ProgramUsesLines(launch)) lines.push_back(std::move(line));
    if (!launch.DeclaredName.empty()) {
        lines.push_back(L"@echo Note: this class calls itself " + Expanded(kDeclaredVariable) +
                        L", but the folders above it do not match that package; running it from its own folder.");
    }
    // An ERRORLEVEL variable in the environment would hide cmd's own exit code from %errorlevel%,
    // and a failing program would look like a success: it goes from cmd's environment first.
    lines.push_back(L"@set ERRORLEVEL=");
    // "cd /d" changes drive and folder in one step; for a share, pushd maps a drive letter first.
    // java runs only if the change succeeded: a class of the same name elsewhere must not run.
    // The line is echoed, so the console shows the folder, the program and the name, expanded.
    lines.push_back((network ? L"pushd " : L"cd /d ") + Expanded(kFolderVariable) + L" && " + JavaLine(launch));
    for (std::wstring& line : ExitCodeLines()) lines.push_back(std::move(line));
    // An empty line: "echo." would break on a file named "echo" in the current folder, the class's.
    lines.push_back(L"@echo(");
    lines.push_back(L"@pause");
    if (network) lines.push_back(L"@popd");  // releases the drive letter pushd mapped
    return lines;
}

std::vector<EnvironmentEntry> ScriptEnvironment(const JavaLaunch& launch) {
    if (launch.JavaProgram.empty()) return JavaChoiceEnvironment(launch);
    std::vector<EnvironmentEntry> environment = {
        {std::wstring(kFolderVariable), WorkingFolder(launch.Folder)},
        {std::wstring(kJavaVariable), launch.JavaProgram},
        {std::wstring(launch.Command == JavaCommand::RunClass ? kClassVariable : kFileVariable), launch.Target},
    };
    if (!launch.DeclaredName.empty()) {
        environment.push_back({std::wstring(kDeclaredVariable), ShortenedForConsole(launch.DeclaredName)});
    }
    if (!launch.ClassPath.empty()) environment.push_back({std::wstring(kClassPathVariable), launch.ClassPath});
    if (!launch.ModulePath.empty()) environment.push_back({std::wstring(kModulePathVariable), launch.ModulePath});
    for (EnvironmentEntry& entry : ProgramUsesEnvironment(launch)) environment.push_back(std::move(entry));
    for (EnvironmentEntry& home : JavaChoiceEnvironment(launch)) environment.push_back(std::move(home));
    return environment;
}

std::string ScriptFileBytes(const std::vector<std::wstring>& lines) {
    std::string bytes;
    for (const std::wstring& line : lines) {
        for (wchar_t c : line) bytes += c < 0x80 ? static_cast<char>(c) : '?';
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace classdrop
