// A platform that runs nothing: it answers from its settings and records what the run asked of it,
// including the script file as it stood while the interpreter "ran".
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "java_launch.h"
#include "launcher_platform.h"
#include "minimal_class_file.h"

namespace classdrop::fakes {

struct InterpreterRun {
    std::wstring InterpreterPath;
    std::wstring CommandLine;
    std::vector<EnvironmentEntry> Environment;
    std::map<std::wstring, std::string> FilesDuringRun;
};

class FakePlatform final : public LauncherPlatform {
public:
    // Settings.
    std::wstring commandLine = L"classdrop.exe";
    std::set<std::wstring> readableFiles;
    // What a readable file holds; a readable .class file not named here declares its file name.
    std::map<std::wstring, std::vector<std::uint8_t>> fileBytes;
    std::set<std::wstring> unreadableFiles;  // pass the probe, then fail to be read
    std::wstring currentFolder = L"C:\\Users\\ada";
    std::wstring temp = L"C:\\Users\\ada\\AppData\\Local\\Temp";
    std::wstring systemTemp = L"C:\\Windows\\Temp\\";
    std::uint32_t processId = 4242;
    std::wstring windowsFolder = L"C:\\Windows";
    bool wow64 = false;
    Outcome writeFails, runFails, deleteFails;

    // What happened.
    std::vector<std::wstring> shownErrors;
    std::vector<std::wstring> probedPaths;
    std::map<std::wstring, std::string> files;  // the file system as the fake sees it
    std::vector<InterpreterRun> runs;
    std::vector<std::wstring> deleteRequests;

    std::wstring CommandLine() override { return commandLine; }
    void ShowError(const std::wstring& text) override { shownErrors.push_back(text); }
    bool ProbeClassFile(const std::wstring& path) override {
        probedPaths.push_back(path);
        return readableFiles.contains(path);
    }
    std::optional<std::vector<std::uint8_t>> ReadClassFile(const std::wstring& path) override {
        if (!readableFiles.contains(path) || unreadableFiles.contains(path)) return std::nullopt;
        if (const auto bytes = fileBytes.find(path); bytes != fileBytes.end()) return bytes->second;
        const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
        return fixtures::MinimalClassFile(name.substr(0, name.rfind(L'.')));
    }
    // Enough of GetFullPathNameW for the tests: absolute paths stay, relative ones join the
    // current folder, forward slashes turn into backslashes, and trailing blanks and dots go.
    std::wstring FullPath(const std::wstring& path) override {
        std::wstring full = path;
        while (!full.empty() && (full.back() == L' ' || full.back() == L'.')) full.pop_back();
        for (wchar_t& c : full) c = c == L'/' ? L'\\' : c;
        const bool absolute = full.starts_with(L"\\\\") || (full.size() > 2 && full[1] == L':');
        return absolute ? full : currentFolder + L'\\' + full;
    }
    std::wstring TempValue() override { return temp; }
    std::wstring SystemTempFolder() override { return systemTemp; }
    std::uint32_t ProcessId() override { return processId; }
    std::wstring WindowsFolder() override { return windowsFolder; }
    bool RunsUnderWow64() override { return wow64; }
    Outcome WriteScript(const std::wstring& path, const std::string& bytes) override {
        if (writeFails) {
            files[path] = bytes.substr(0, bytes.size() / 2);  // as if the disk filled up midway
            return writeFails;
        }
        files[path] = bytes;
        return std::nullopt;
    }
    Outcome RunInterpreter(const std::wstring& interpreterPath, const std::wstring& line,
                           const std::vector<EnvironmentEntry>& environment) override {
        if (runFails) return runFails;
        runs.push_back({interpreterPath, line, environment, files});
        return std::nullopt;
    }
    Outcome DeleteScript(const std::wstring& path) override {
        deleteRequests.push_back(path);
        if (deleteFails) return deleteFails;
        if (files.erase(path) == 0) return SystemError{2, L"The system cannot find the file specified."};
        return std::nullopt;
    }
};

}  // namespace classdrop::fakes
