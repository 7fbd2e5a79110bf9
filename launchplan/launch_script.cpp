#include "launch_plan.h"

#include <string>

namespace classdrop {
namespace {

constexpr std::wstring_view kScriptNamePrefix = L"$$temp$$";
constexpr std::wstring_view kScriptNameSuffix = L".bat";
constexpr std::wstring_view kFolderVariable = L"CLASSDROP_FOLDER";
constexpr std::wstring_view kClassVariable = L"CLASSDROP_CLASS";

std::wstring Expanded(std::wstring_view variable) {
    return L"\"%" + std::wstring(variable) + L"%\"";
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
    // Echo stays on, so the console shows each command with its values expanded before it runs.
    const bool network = IsNetworkFolder(WorkingFolder(target.Directory));
    std::vector<std::wstring> lines;
    // "cd /d" changes drive and folder in one step; for a share, pushd maps a drive letter first.
    lines.push_back((network ? L"pushd " : L"cd /d ") + Expanded(kFolderVariable));
    lines.push_back(L"java " + Expanded(kClassVariable));
    lines.push_back(L"@echo.");
    lines.push_back(L"@pause");
    if (network) lines.push_back(L"@popd");  // releases the drive letter pushd mapped
    return lines;
}

std::vector<EnvironmentEntry> ScriptEnvironment(const LaunchTarget& target) {
    return {
        {std::wstring(kFolderVariable), WorkingFolder(target.Directory)},
        {std::wstring(kClassVariable), target.ClassName},
    };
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
