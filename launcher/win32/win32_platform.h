#pragma once

#include "launcher_platform.h"

namespace classdrop {

// The launcher's platform on Win32. Each member is one system call or a short sequence of them.
class Win32Platform final : public LauncherPlatform {
public:
    std::wstring CommandLine() override;
    void ShowError(const std::wstring& text) override;
    bool ProbeClassFile(const std::wstring& path) override;
    std::optional<std::vector<std::uint8_t>> ReadClassFile(const std::wstring& path) override;
    std::wstring FullPath(const std::wstring& path) override;
    std::wstring TempValue() override;
    std::wstring SystemTempFolder() override;
    std::uint32_t ProcessId() override;
    std::wstring WindowsFolder() override;
    bool RunsUnderWow64() override;
    Outcome WriteScript(const std::wstring& path, const std::string& bytes) override;
    Outcome RunInterpreter(const std::wstring& interpreterPath, const std::wstring& commandLine,
                           const std::vector<EnvironmentEntry>& environment) override;
    Outcome DeleteScript(const std::wstring& path) override;
};

}  // namespace classdrop
