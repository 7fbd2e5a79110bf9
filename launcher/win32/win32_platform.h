#pragma once

#include <optional>
#include <vector>

#include "ansi_code_page.h"
#include "launcher_platform.h"
#include "owner_only.h"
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
    std::vector<std::wstring> FilesIn(const std::wstring& folder) override;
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
                             const std::vector<EnvironmentEntry>& environment,
                             const std::wstring& startFolder, const std::wstring& consoleTitle) override;
    void WaitForInterpreters() override;
    Outcome DeleteScript(const std::wstring& path) override;
    std::uint64_t RandomNumber() override;
    Outcome CreateNewFolder(const std::wstring& path) override;
    Outcome WriteNewFile(const std::wstring& path, const std::string& bytes) override;
    Outcome RemoveFile(const std::wstring& path) override;
    Outcome RemoveFolder(const std::wstring& path) override;
    std::wstring ShortPath(const std::wstring& path) override;
    std::wstring LongPath(const std::wstring& path) override;
    const CodePage& AnsiCodePage() override;

private:
    // What every file and folder the run makes is created with; made on first use, once per run.
    SECURITY_ATTRIBUTES* OwnerOnlyAttributes();

    std::vector<UniqueHandle> interpreters;  // the processes started, until they are waited for
    AnsiCodePageConversion ansiCodePage;
    std::optional<OwnerOnlySecurity> ownerOnly;
};

}  // namespace classdrop
