// java.exe for Wine: runs the host's (Unix) java in the caller's current folder with the same
// arguments, shows its output in this console and exits with its exit code.
//
// Wine starts a Unix program only detached: the process handle does not wait for it, no exit
// code comes back and standard handles are not connected. So the bridge lets /bin/sh run java
// with its output going to a file and its exit code written to a second file, then follows both.

#include "bridge_error.h"
#include "host_shell.h"
#include "output_follower.h"
#include "output_sink.h"
#include "shell_script.h"
#include "temporary_folder.h"
#include "text_encoding.h"
#include "wine_paths.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::minutes kDefaultTimeLimit{10};

std::wstring EnvironmentValue(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

std::wstring CurrentFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    const DWORD length = size != 0 ? GetCurrentDirectoryW(size, folder.data()) : 0;
    if (length == 0 || length >= size) {
        throw BridgeError::FromSystem(L"could not read the current folder", L".", GetLastError());
    }
    folder.resize(length);
    return folder;
}

// CLASSDROP_HOST_JAVA names the host's java by its Unix path (a bare name is looked up by sh).
std::string HostJava() {
    const std::wstring configured = EnvironmentValue(L"CLASSDROP_HOST_JAVA");
    const std::string java = configured.empty() ? std::string("/usr/bin/java") : ToUtf8(configured);
    if (java.starts_with('/')) {
        const std::wstring visible = WindowsPathOf(java);
        if (GetFileAttributesW(visible.c_str()) == INVALID_FILE_ATTRIBUTES) {
            const BridgeError missing = BridgeError::FromSystem(L"the host's java was not found", FromUtf8(java),
                                                                GetLastError());
            throw BridgeError(missing.Message() + L"; CLASSDROP_HOST_JAVA can name it by its Unix path");
        }
    }
    return java;
}

// CLASSDROP_BRIDGE_TIMEOUT_SECONDS shortens (or lengthens) the wait, e.g. for a test of the give-up path.
std::chrono::milliseconds TimeLimit() {
    const std::wstring configured = EnvironmentValue(L"CLASSDROP_BRIDGE_TIMEOUT_SECONDS");
    wchar_t* end = nullptr;
    const unsigned long seconds = configured.empty() ? 0 : wcstoul(configured.c_str(), &end, 10);
    if (seconds == 0 || *end != L'\0') {
        return kDefaultTimeLimit;
    }
    return std::chrono::seconds(seconds);
}

// The CLASSPATH variable for the host's java: entries separated by ':' instead of ';', a Windows
// folder that exists by its Unix path, anything else (".", a relative folder) with '/' for '\\'.
std::string HostClassPath() {
    const std::wstring value = EnvironmentValue(L"CLASSPATH");
    std::string classPath;
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t end = std::min(value.find(L';', start), value.size());
        std::wstring entry = value.substr(start, end - start);
        start = end + 1;
        if (entry.empty()) {
            continue;
        }
        std::string unixEntry;
        if (entry.size() > 2 && entry[1] == L':' && GetFileAttributesW(entry.c_str()) != INVALID_FILE_ATTRIBUTES) {
            unixEntry = UnixPathOf(entry);
        } else {
            for (wchar_t& c : entry) {
                c = c == L'\\' ? L'/' : c;
            }
            unixEntry = ToUtf8(entry);
        }
        classPath += (classPath.empty() ? "" : ":") + unixEntry;
    }
    return classPath;
}

int RunHostJava(int argc, wchar_t* argv[], OutputSink& output) {
    const TemporaryFolder work;
    const std::string workUnix = UnixPathOf(work.Path());

    JavaRun run{UnixPathOf(CurrentFolder()), HostJava(), {}, workUnix + "/output", workUnix + "/done", {}};
    for (int index = 1; index < argc; ++index) {
        // A file named relative to the current folder (".\\@x.jar"): the host reads "./". A file
        // named by its full Windows path ("Z:\\...\\run.jar"): the host reads its Unix path.
        std::wstring argument = argv[index];
        if (argument.starts_with(L".\\")) {
            argument[1] = L'/';
        }
        const bool fullPath = argument.size() > 3 && argument[1] == L':' && argument[2] == L'\\';
        if (fullPath && GetFileAttributesW(argument.c_str()) != INVALID_FILE_ATTRIBUTES) {
            run.Arguments.push_back(UnixPathOf(argument));
            continue;
        }
        run.Arguments.push_back(ToUtf8(argument));
    }
    run.ClassPath = HostClassPath();
    WriteNewFile(work.Path() + L"\\run.sh", RunScript(run));

    StartHostShell(workUnix + "/run.sh");
    return FollowUntilDone(work.Path() + L"\\output", work.Path() + L"\\done", output, TimeLimit());
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    OutputSink errors(GetStdHandle(STD_ERROR_HANDLE));
    if (!WinePathFunctionsAvailable()) {
        errors.WriteText(L"java bridge: this java.exe only runs the host's Java under Wine and cannot "
                         L"work on Windows itself; install a Java runtime for Windows instead.\r\n");
        return 1;
    }
    try {
        OutputSink output(GetStdHandle(STD_OUTPUT_HANDLE));
        return RunHostJava(argc, argv, output);
    } catch (const BridgeError& error) {
        errors.WriteText(L"java bridge: " + error.Message() + L"\r\n");
        return 1;
    } catch (const std::exception& error) {
        errors.WriteText(L"java bridge: " + FromUtf8(error.what()) + L"\r\n");
        return 1;
    }
}
