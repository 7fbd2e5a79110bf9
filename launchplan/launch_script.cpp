#include <string>

#include "java_launch.h"
#include "launch_plan.h"

namespace classdrop {
namespace {

constexpr std::wstring_view kScriptNamePrefix = L"$$temp$$";
constexpr std::wstring_view kScriptNameSuffix = L".bat";
constexpr std::wstring_view kFolderVariable = L"CLASSDROP_FOLDER";
constexpr std::wstring_view kClassVariable = L"CLASSDROP_CLASS";
constexpr std::wstring_view kFileVariable = L"CLASSDROP_FILE";
constexpr std::wstring_view kDeclaredVariable = L"CLASSDROP_DECLARED";

std::wstring Expanded(std::wstring_view variable) {
    return L"\"%" + std::wstring(variable) + L"%\"";
}

// A launch target as the plain case: the class name in the file's own folder.
JavaLaunch PlainLaunch(const LaunchTarget& target) { return PlanJavaLaunch(target, DroppedFileKind::Other, L""); }

std::wstring JavaLine(JavaCommand command) {
    switch (command) {
        case JavaCommand::RunJar: return L"java -jar " + Expanded(kFileVariable);
        case JavaCommand::RunSourceFile: return L"java " + Expanded(kFileVariable);
        case JavaCommand::RunClass: break;
    }
    return L"java " + Expanded(kClassVariable);
}

}  // namespace

std::wstring LaunchScriptPath(std::wstring_view tempValue, std::wstring_view fallbackFolder,
                              std::uint32_t processId) {
    std::wstring path(tempValue.empty() ? fallbackFolder : tempValue);
    if (!path.ends_with(L'\\')) path += L'\\';
    path += kScriptNamePrefix;
    path += std::to_wstring(processId);
    path += kScriptNameSuffix;
    return path;
}

std::vector<std::wstring> ComposeLaunchScript(const LaunchTarget& target) {
    return ComposeLaunchScript(PlainLaunch(target));
}

std::vector<EnvironmentEntry> ScriptEnvironment(const LaunchTarget& target) {
    return ScriptEnvironment(PlainLaunch(target));
}

std::vector<std::wstring> ComposeLaunchScript(const JavaLaunch& launch) {
    // Echo stays on, so the console shows each command with its values expanded before it runs.
    const bool network = IsNetworkFolder(WorkingFolder(launch.Folder));
    std::vector<std::wstring> lines;
    if (!launch.DeclaredName.empty()) {
        lines.push_back(L"@echo Note: this class calls itself " + Expanded(kDeclaredVariable) +
                        L", but the folders above it do not match that package; running it from its own folder.");
    }
    // "cd /d" changes drive and folder in one step; for a share, pushd maps a drive letter first.
    // java runs only if the change succeeded: a class of the same name elsewhere must not run.
    lines.push_back((network ? L"pushd " : L"cd /d ") + Expanded(kFolderVariable) + L" && " + JavaLine(launch.Command));
    lines.push_back(L"@echo.");
    lines.push_back(L"@pause");
    if (network) lines.push_back(L"@popd");  // releases the drive letter pushd mapped
    return lines;
}

std::vector<EnvironmentEntry> ScriptEnvironment(const JavaLaunch& launch) {
    std::vector<EnvironmentEntry> environment = {
        {std::wstring(kFolderVariable), WorkingFolder(launch.Folder)},
        {std::wstring(launch.Command == JavaCommand::RunClass ? kClassVariable : kFileVariable), launch.Target},
    };
    if (!launch.DeclaredName.empty()) environment.push_back({std::wstring(kDeclaredVariable), launch.DeclaredName});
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
