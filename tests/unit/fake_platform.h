// A platform that runs nothing: it answers from its settings and records what the run asked of it,
// including the script file as it stood while the interpreter "ran".
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "java_launch.h"
#include "launcher_platform.h"
#include "minimal_class_file.h"

namespace classdrop::fakes {

struct InterpreterRun {
    std::wstring InterpreterPath;
    std::wstring CommandLine;
    std::vector<EnvironmentEntry> Environment;
    std::map<std::wstring, std::string> FilesAtStart;
    std::wstring StartFolder;
    std::wstring ConsoleTitle;
};

// A code page like Windows-1252 for these tests: the first 256 code points, nothing else. (The
// real one differs at 0x80-0x9F, which no test here uses.)
class FakeWesternCodePage final : public CodePage {
public:
    std::string Encode(std::wstring_view text) const override {
        std::string bytes;
        for (wchar_t c : text) bytes += static_cast<unsigned>(c) < 0x100 ? static_cast<char>(c) : '?';
        return bytes;
    }
    std::wstring Decode(std::string_view bytes) const override {
        std::wstring text;
        for (char c : bytes) text += static_cast<wchar_t>(static_cast<unsigned char>(c));
        return text;
    }
};

// Registry contents by scope and key path ("SOFTWARE\\JavaSoft\\JDK\\17"). Subkeys are listed in
// the order they were added, as the registry lists them: not necessarily by version.
class FakeRegistry {
public:
    void AddValue(RegistryScope scope, const std::wstring& key, const std::wstring& name, const std::wstring& value) {
        AddKey(scope, key);
        values[{Scope(scope), key, name}] = value;
    }
    void AddKey(RegistryScope scope, const std::wstring& key) {
        std::wstring parent;
        std::size_t start = 0;
        while (start <= key.size()) {
            const std::size_t end = std::min(key.find(L'\\', start), key.size());
            const std::wstring child = key.substr(start, end - start);
            std::vector<std::wstring>& children = subkeys[{Scope(scope), parent}];
            if (std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
            parent = key.substr(0, end);
            start = end + 1;
        }
    }
    std::vector<std::wstring> Subkeys(RegistryScope scope, const std::wstring& key) const {
        const auto found = subkeys.find({Scope(scope), key});
        return found == subkeys.end() ? std::vector<std::wstring>{} : found->second;
    }
    std::optional<std::wstring> Value(RegistryScope scope, const std::wstring& key, const std::wstring& name) const {
        const auto found = values.find({Scope(scope), key, name});
        if (found == values.end()) return std::nullopt;
        return found->second;
    }

private:
    static int Scope(RegistryScope scope) {
        return (scope.Hive == RegistryHive::LocalMachine ? 2 : 0) + (scope.View == RegistryView::Bits32 ? 1 : 0);
    }
    std::map<std::tuple<int, std::wstring>, std::vector<std::wstring>> subkeys;
    std::map<std::tuple<int, std::wstring, std::wstring>, std::wstring> values;
};

inline const std::wstring kFakeJava = L"C:\\Program Files\\Java\\jdk-17\\bin\\java.exe";
inline const std::wstring kFakeJavac = L"C:\\Program Files\\Java\\jdk-17\\bin\\javac.exe";
inline const std::wstring kFakeJavaRelease = L"C:\\Program Files\\Java\\jdk-17\\release";

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A file in memory that notes every range read from it.
struct ReadRange {
    std::wstring Path;
    std::uint64_t Offset = 0;
    std::uint64_t Count = 0;
};

class MemoryFile final : public RandomAccessFile {
public:
    MemoryFile(std::wstring filePath, const std::vector<std::uint8_t>& fileBytes, std::vector<ReadRange>* readLog)
        : path(std::move(filePath)), bytes(fileBytes), log(readLog) {}
    std::uint64_t Size() override { return bytes.size(); }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
        if (log) log->push_back({path, offset, into.size()});
        if (offset > bytes.size() || into.size() > bytes.size() - offset) return false;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
        return true;
    }

private:
    std::wstring path;
    const std::vector<std::uint8_t>& bytes;
    std::vector<ReadRange>* log;
};

// Windows finds a file or folder whatever the case of the letters in its name: so does the fake
// (for ASCII letters, all that the tests vary in case).
inline bool SameName(std::wstring_view a, std::wstring_view b) {
    const auto folded = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](wchar_t x, wchar_t y) { return folded(x) == folded(y); });
}
inline const std::wstring& NameOf(const std::wstring& entry) { return entry; }
template <class Value>
const std::wstring& NameOf(const std::pair<const std::wstring, Value>& entry) { return entry.first; }
template <class Entries>
auto FindName(Entries& entries, std::wstring_view path) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return SameName(NameOf(entry), path); });
}
template <class Entries>
bool Holds(const Entries& entries, std::wstring_view path) { return FindName(entries, path) != entries.end(); }
// Whether the path lies in the folder, or deeper.
inline bool IsInside(std::wstring_view path, std::wstring_view folder) {
    return path.size() > folder.size() && path[folder.size()] == L'\\' && SameName(path.substr(0, folder.size()), folder);
}

class FakePlatform final : public LauncherPlatform {
public:
    // Settings.
    std::wstring commandLine = L"classdrop.exe";
    std::set<std::wstring> readableFiles;
    // What a readable file holds; a readable .class file not named here declares its file name.
    // The files OpenFile opens, too: by default the release file of the JDK first on PATH.
    std::map<std::wstring, std::vector<std::uint8_t>> fileBytes = {
        {kFakeJavaRelease, Bytes("JAVA_VERSION=\"17.0.9\"\nMODULES=\"java.base jdk.compiler\"\n")}};
    std::set<std::wstring> unreadableFiles;  // pass the probe, then fail to be read
    std::wstring currentFolder = L"C:\\Users\\ada";
    std::map<std::wstring, std::wstring> environment = {
        {L"TEMP", L"C:\\Users\\ada\\AppData\\Local\\Temp"},
        {L"PATH", L"C:\\Windows\\system32;C:\\Program Files\\Java\\jdk-17\\bin"},
    };
    std::set<std::wstring> programs = {kFakeJava, kFakeJavac};  // the files ProgramTarget finds
    std::map<std::wstring, std::wstring> links;      // symbolic links to programs: link -> target
    std::map<std::wstring, std::vector<std::wstring>> subfolders;
    // What FilesIn lists besides the files of fileBytes directly in the folder.
    std::map<std::wstring, std::vector<std::wstring>> folderFiles;
    std::map<std::wstring, FileVersion> versionBlocks;
    FakeRegistry registry;
    std::wstring systemTemp = L"C:\\Windows\\Temp\\";
    std::uint32_t processId = 4242;
    std::wstring windowsFolder = L"C:\\Windows";
    bool wow64 = false;
    Outcome writeFails, deleteFails;
    Outcome startFails;                // returned by every start after the first startsBeforeFailure
    std::size_t startsBeforeFailure = 0;
    std::vector<std::uint64_t> randomNumbers;  // handed out first; then 1, 2, 3...
    std::map<std::wstring, std::wstring> shortPaths;  // the 8.3 forms the volume keeps
    std::map<std::wstring, std::wstring> longPaths;   // the long forms of paths with 8.3 aliases in them
    std::set<std::wstring> folders;          // the folders the launcher made, as the fake sees them
    FakeWesternCodePage ansiCodePage;

    // What happened.
    std::vector<std::wstring> shownErrors;
    std::vector<std::wstring> probedPaths;
    std::vector<std::wstring> checkedPrograms;
    std::vector<std::wstring> registryKeysRead;
    std::vector<std::wstring> openedFiles;     // by OpenFile
    std::vector<ReadRange> readRanges;         // from the files OpenFile gave
    std::vector<std::wstring> listedFolders;
    std::vector<std::wstring> versionBlocksRead;
    std::map<std::wstring, std::string> files;  // the file system as the fake sees it
    std::vector<InterpreterRun> runs;           // the interpreters started
    std::size_t runsWaitedFor = 0;              // how many had been started when the launcher waited
    std::map<std::wstring, std::string> filesWhileWaiting;
    std::vector<std::wstring> deleteRequests;

    std::wstring CommandLine() override { return commandLine; }
    void ShowError(const std::wstring& text) override { shownErrors.push_back(text); }
    bool ProbeClassFile(const std::wstring& path) override {
        probedPaths.push_back(path);
        return Holds(readableFiles, path);
    }
    std::optional<std::vector<std::uint8_t>> ReadClassFile(const std::wstring& path) override {
        if (!Holds(readableFiles, path) || Holds(unreadableFiles, path)) return std::nullopt;
        if (const auto bytes = FindName(fileBytes, path); bytes != fileBytes.end()) return bytes->second;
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
    std::wstring EnvironmentValue(const std::wstring& name) override {
        const auto found = environment.find(name);
        return found == environment.end() ? std::wstring() : found->second;
    }
    // The path as it was asked for (as when the system gives no final path), or a link's target.
    std::optional<std::wstring> ProgramTarget(const std::wstring& path) override {
        checkedPrograms.push_back(path);
        const auto link = FindName(links, path);
        const std::wstring target = link == links.end() ? path : link->second;
        if (!Holds(programs, target)) return std::nullopt;
        return target;
    }
    std::unique_ptr<RandomAccessFile> OpenFile(const std::wstring& path) override {
        openedFiles.push_back(path);
        const auto found = FindName(fileBytes, path);
        if (found == fileBytes.end()) return nullptr;
        return std::make_unique<MemoryFile>(path, found->second, &readRanges);
    }
    std::vector<std::wstring> Subfolders(const std::wstring& folder) override {
        listedFolders.push_back(folder);
        const auto found = FindName(subfolders, folder);
        return found == subfolders.end() ? std::vector<std::wstring>{} : found->second;
    }
    std::vector<std::wstring> FilesIn(const std::wstring& folder) override {
        listedFolders.push_back(folder);
        const auto found = folderFiles.find(folder);
        std::vector<std::wstring> names = found == folderFiles.end() ? std::vector<std::wstring>{} : found->second;
        for (const auto& [path, bytes] : fileBytes) {
            const std::wstring name = path.substr(std::min(path.size(), folder.size() + 1));
            if (IsInside(path, folder) && name.find(L'\\') == std::wstring::npos &&
                std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
        return names;
    }
    std::optional<FileVersion> ProgramFileVersion(const std::wstring& path) override {
        versionBlocksRead.push_back(path);
        const auto found = FindName(versionBlocks, path);
        if (found == versionBlocks.end()) return std::nullopt;
        return found->second;
    }
    std::vector<std::wstring> RegistrySubkeys(RegistryScope scope, const std::wstring& key) override {
        registryKeysRead.push_back(key);
        return registry.Subkeys(scope, key);
    }
    std::optional<std::wstring> RegistryString(RegistryScope scope, const std::wstring& key,
                                               const std::wstring& name) override {
        registryKeysRead.push_back(key);
        return registry.Value(scope, key, name);
    }
    std::wstring SystemTempFolder() override { return systemTemp; }
    std::uint32_t ProcessId() override { return processId; }
    std::wstring WindowsFolder() override { return windowsFolder; }
    bool RunsUnderWow64() override { return wow64; }
    Outcome WriteScript(const std::wstring& path, const std::string& bytes) override {
        if (Holds(files, path) || Holds(folders, path)) return SystemError{kErrorFileExists, L"The file exists."};
        if (!ParentExists(path)) return kPathNotFound;
        if (writeFails) {
            files[path] = bytes.substr(0, bytes.size() / 2);  // as if the disk filled up midway
            return writeFails;
        }
        files[path] = bytes;
        return std::nullopt;
    }
    Outcome StartInterpreter(const std::wstring& interpreterPath, const std::wstring& line,
                             const std::vector<EnvironmentEntry>& variables, const std::wstring& startFolder,
                             const std::wstring& title) override {
        if (startFails && runs.size() >= startsBeforeFailure) return startFails;
        runs.push_back({interpreterPath, line, variables, files, startFolder, title});
        return std::nullopt;
    }
    void WaitForInterpreters() override {
        runsWaitedFor = runs.size();
        filesWhileWaiting = files;
    }
    Outcome DeleteScript(const std::wstring& path) override {
        deleteRequests.push_back(path);
        return RemoveFile(path);
    }
    std::uint64_t RandomNumber() override {
        if (randomNumbers.empty()) return ++randomCount;
        const std::uint64_t number = randomNumbers.front();
        randomNumbers.erase(randomNumbers.begin());
        return number;
    }
    Outcome CreateNewFolder(const std::wstring& path) override {
        if (Holds(files, path) || Holds(folders, path)) return SystemError{kErrorAlreadyExists, L"It exists."};
        if (!ParentExists(path)) return kPathNotFound;
        folders.insert(path);
        return std::nullopt;
    }
    Outcome WriteNewFile(const std::wstring& path, const std::string& bytes) override {
        if (Holds(files, path) || Holds(folders, path)) return SystemError{kErrorFileExists, L"The file exists."};
        if (!ParentExists(path)) return kPathNotFound;
        files[path] = bytes;
        return std::nullopt;
    }
    Outcome RemoveFile(const std::wstring& path) override {
        if (deleteFails) return deleteFails;
        const auto found = FindName(files, path);
        if (found == files.end()) return SystemError{2, L"The system cannot find the file specified."};
        files.erase(found);
        return std::nullopt;
    }
    Outcome RemoveFolder(const std::wstring& path) override {
        const auto inside = [&](const auto& entries) {
            return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return IsInside(NameOf(entry), path); });
        };
        if (inside(files) || inside(folders)) return SystemError{145, L"The directory is not empty."};
        const auto found = FindName(folders, path);
        if (found == folders.end()) return kPathNotFound;
        folders.erase(found);
        return std::nullopt;
    }
    std::wstring ShortPath(const std::wstring& path) override {
        const auto found = FindName(shortPaths, path);
        return found == shortPaths.end() ? std::wstring() : found->second;
    }
    std::wstring LongPath(const std::wstring& path) override {
        const auto found = longPaths.find(path);
        return found == longPaths.end() ? std::wstring() : found->second;
    }
    const CodePage& AnsiCodePage() override { return ansiCodePage; }

private:
    inline static const SystemError kPathNotFound{3, L"The system cannot find the path specified."};

    // Windows makes a file or folder only in a folder that exists. The folders the launcher made
    // exist, and so does every folder outside them (TEMP, the profile); one inside them exists
    // only when the launcher made it too.
    bool ParentExists(std::wstring_view path) const {
        const std::wstring_view parent = path.substr(0, path.find_last_of(L'\\'));
        return Holds(folders, parent) ||
               std::none_of(folders.begin(), folders.end(), [&](const std::wstring& folder) { return IsInside(parent, folder); });
    }
    std::uint64_t randomCount = 0;
};

}  // namespace classdrop::fakes
