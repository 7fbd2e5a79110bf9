#include "e2e_workspace.h"

#include "environment_block.h"
#include "file_system.h"
#include "minimal_class_file.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <stdexcept>

namespace classdrop::e2e {
namespace {

using namespace test_support;

std::string LastPart(const char* name) {
    const std::string text(name);
    return text.substr(text.rfind('/') + 1);   // whole when there is no slash (npos + 1 == 0)
}

// "<fixture>.<test>", or "<fixture>.<row>" for a table row ("Rows/LaunchTest", "RunsThe.../Blanks"):
// short, since the folders under it and cmd's prompt have to stay well within MAX_PATH.
std::wstring CurrentTestName() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return Utf8ToUtf16(LastPart(test->test_suite_name()) + "." + LastPart(test->name()));
}

}  // namespace

std::wstring LauncherFolder() {
    const std::wstring chosen = EnvironmentVariable(L"CLASSDROP_E2E_LAUNCHERS");
    return chosen.empty() ? RunningExeFolder() : chosen;
}

bool LauncherRunsUnderWow64(std::wstring_view exe) {
    // The tests themselves are 64-bit programs, so a 32-bit launcher runs under WOW64 here.
    static_assert(sizeof(void*) == 8, "the end-to-end tests run as 64-bit programs");
    const std::wstring path = LauncherFolder() + L"\\" + std::wstring(exe);
    DWORD type = 0;
    if (!GetBinaryTypeW(path.c_str(), &type)) {
        throw std::runtime_error("cannot tell what kind of program " + Utf16ToUtf8(path) + " is");
    }
    return type == SCS_32BIT_BINARY;
}

std::wstring InQuotes(const std::wstring& path) {
    return L'"' + path + L'"';
}

E2eWorkspace::E2eWorkspace()
    : buildFolder(RunningExeFolder()),
      folder(buildFolder + L"\\e2e-work\\" + CurrentTestName()),
      tempFolder(folder + L"\\temp"),
      logPath(folder + L"\\stand-in.log") {
    RemoveFolderTree(folder);   // what an earlier failed run left
    MakeFolderTree(tempFolder);
}

E2eWorkspace::~E2eWorkspace() {
    const bool failed = testing::Test::HasFailure();
    if (failed) {
        PrintConsoles();
    }
    sessions.clear();   // ends leftover launchers and their consoles before files go
    for (const auto& file : filesOutside) {
        DeleteFileW(file.c_str());
    }
    if (!failed) {
        try {
            RemoveFolderTree(folder);
        } catch (const std::exception& error) {
            std::printf("could not clean up: %s\n", error.what());
        }
        // e2e-work itself goes once no test has left a folder in it.
        RemoveDirectoryW(folder.substr(0, folder.rfind(L'\\')).c_str());
    }
}

std::wstring E2eWorkspace::Resolve(const std::wstring& path) const {
    const bool hasDrive = path.size() >= 2 && path[1] == L':';
    return hasDrive ? path : folder + L"\\" + path;
}

std::wstring E2eWorkspace::Expand(std::wstring text) const {
    constexpr std::wstring_view kPlaceholder = L"{W}";
    for (size_t at = text.find(kPlaceholder); at != std::wstring::npos;
         at = text.find(kPlaceholder, at + folder.size())) {
        text.replace(at, kPlaceholder.size(), folder);
    }
    return text;
}

void E2eWorkspace::AddClassFile(const std::wstring& path, const std::wstring& binaryName) {
    const size_t nameStart = path.rfind(L'\\') + 1;
    const std::wstring fileName = path.substr(nameStart, path.rfind(L'.') - nameStart);
    const std::vector<std::uint8_t> bytes = fixtures::MinimalClassFile(binaryName.empty() ? fileName : binaryName);
    AddFile(path, std::string(bytes.begin(), bytes.end()));
}

void E2eWorkspace::AddFile(const std::wstring& path, const std::string& bytes) {
    if (!path.starts_with(folder + L"\\")) {
        RemoveAtEnd(path);
    }
    MakeFolderTree(path.substr(0, path.rfind(L'\\') + 1));   // "C:\" for a file at a drive root
    WriteFileBytes(path, bytes);
}

void E2eWorkspace::RemoveAtEnd(const std::wstring& path) {
    filesOutside.push_back(path);
}

LauncherSession& E2eWorkspace::StartLauncher(const std::wstring& argumentText, const LaunchOptions& options) {
    const std::wstring launcher = LauncherFolder() + L"\\" + std::wstring(options.Launcher);
    ProcessStart start;
    start.Program = launcher;
    start.CommandLine = InQuotes(launcher) + (argumentText.empty() ? L"" : L" " + argumentText);
    start.Environment = {
        {L"TEMP", options.Temp.empty() ? tempFolder : options.Temp},
        {L"PATH", buildFolder + L"\\stand-in-java;" + EnvironmentVariable(L"PATH")},
        {L"CLASSDROP_STAND_IN_LOG", logPath},
    };
    for (const auto& [name, value] : options.Environment) {
        start.Environment.insert_or_assign(name, value);
    }
    start.CurrentFolder = options.CurrentFolder.empty() ? folder : options.CurrentFolder;
    start.CreationFlags = options.Suspended ? CREATE_SUSPENDED : 0;
    return *sessions.emplace_back(std::make_unique<LauncherSession>(start));
}

std::vector<StandInRun> E2eWorkspace::StandInRuns() const {
    return ReadStandInRuns(logPath);
}

bool E2eWorkspace::StandInRan() const {
    return FileExists(logPath);
}

std::vector<std::wstring> E2eWorkspace::TempEntries() const {
    return FolderEntries(tempFolder);
}

void E2eWorkspace::PrintConsoles() const {
    for (const auto& session : sessions) {
        const auto& screen = session->LastScreen();
        const std::wstring text = screen.Rows.empty() ? L"(never read)" : screen.Text();
        std::printf("--- console of launcher %lu ---\n%s\n--- end of console ---\n",
            static_cast<unsigned long>(session->Launcher().Id()), Utf16ToUtf8(text).c_str());
    }
    std::fflush(stdout);
}

}  // namespace classdrop::e2e
