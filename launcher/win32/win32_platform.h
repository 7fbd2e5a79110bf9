#pragma once

#include <vector>

#include "launcher_platform.h"
#include "unique_handle.h"

namespace classdrop {

// The launcher's platform on Win32. Each member is one system call or a short sequence of them.
class Win32Platform final : public LauncherPlatform {
public:
    std::wstring CommandLine() override;
    void ShowError(const std::wstring& text) override;
    bool ProbeClassFile(const std::wstring& path) override;
    std::optional<std::vector<std::uint8_t>> ReadClassFile(const std::wstring& path) override;
    std::wstring FullPath(const std::wstring& path) override;
    std::wstring EnvironmentValue(const std::wstring& name) override;
    std::optional<std::wstring> ProgramTarget(const std::wstring& path) override;
    std::unique_ptr<RandomAccessFile> OpenFile(const std::wstring& path) override;
    std::vector<std::wstring> Subfolders(const std::wstring& folder) override;
    std::optional<FileVersion> ProgramFileVersion(const std::wstring& path) override;
    std::vector<std::wstring> RegistrySubkeys(RegistryScope scope, const std::wstring& key) override;
    std::optional<std::wstring> RegistryString(RegistryScope scope, const std::wstring& key,
                                               const std::wstring& name) override;
    std::wstring SystemTempFolder() override;
    std::uint32_t ProcessId() override;
    std::wstring WindowsFolder() override;
    bool RunsUnderWow64() override;
    Outcome WriteScript(const std::wstring& path, const std::string& bytes) override;
    Outcome StartInterpreter(const std::wstring& interpreterPath, const std::wstring& commandLine,
                             const std::vector<EnvironmentEntry>& environment) override;
    void WaitForInterpreters() override;
    Outcome DeleteScript(const std::wstring& path) override;

private:
    std::vector<UniqueHandle> interpreters;  // the processes started, until they are waited for
};

}  // namespace classdrop
