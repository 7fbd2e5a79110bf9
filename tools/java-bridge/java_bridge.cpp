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

#include <chrono>
#include <cwchar>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::minutes defaultTimeLimit{10};

std::wstring environmentValue(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

std::wstring currentFolder()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    const DWORD length = size != 0 ? GetCurrentDirectoryW(size, folder.data()) : 0;
    if (length == 0 || length >= size) {
        throw BridgeError::fromSystem(L"could not read the current folder", L".", GetLastError());
    }
    folder.resize(length);
    return folder;
}

// CLASSDROP_HOST_JAVA names the host's java by its Unix path (a bare name is looked up by sh).
std::string hostJava()
{
    const std::wstring configured = environmentValue(L"CLASSDROP_HOST_JAVA");
    const std::string java = configured.empty() ? std::string("/usr/bin/java") : toUtf8(configured);
    if (java.starts_with('/')) {
        const std::wstring visible = windowsPathOf(java);
        if (GetFileAttributesW(visible.c_str()) == INVALID_FILE_ATTRIBUTES) {
            const BridgeError missing = BridgeError::fromSystem(L"the host's java was not found", fromUtf8(java),
                                                                GetLastError());
            throw BridgeError(missing.message() + L"; CLASSDROP_HOST_JAVA can name it by its Unix path");
        }
    }
    return java;
}

// CLASSDROP_BRIDGE_TIMEOUT_SECONDS shortens (or lengthens) the wait, e.g. for a test of the give-up path.
std::chrono::milliseconds timeLimit()
{
    const std::wstring configured = environmentValue(L"CLASSDROP_BRIDGE_TIMEOUT_SECONDS");
    wchar_t* end = nullptr;
    const unsigned long seconds = configured.empty() ? 0 : wcstoul(configured.c_str(), &end, 10);
    if (seconds == 0 || *end != L'\0') {
        return defaultTimeLimit;
    }
    return std::chrono::seconds(seconds);
}

int runHostJava(int argc, wchar_t* argv[], OutputSink& output)
{
    const TemporaryFolder work;
    const std::string workUnix = unixPathOf(work.path());

    JavaRun run{unixPathOf(currentFolder()), hostJava(), {}, workUnix + "/output", workUnix + "/done"};
    for (int index = 1; index < argc; ++index) {
        run.arguments.push_back(toUtf8(argv[index]));
    }
    writeNewFile(work.path() + L"\\run.sh", runScript(run));

    startHostShell(workUnix + "/run.sh");
    return followUntilDone(work.path() + L"\\output", work.path() + L"\\done", output, timeLimit());
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    OutputSink errors(GetStdHandle(STD_ERROR_HANDLE));
    if (!winePathFunctionsAvailable()) {
        errors.writeText(L"java bridge: this java.exe only runs the host's Java under Wine and cannot "
                         L"work on Windows itself; install a Java runtime for Windows instead.\r\n");
        return 1;
    }
    try {
        OutputSink output(GetStdHandle(STD_OUTPUT_HANDLE));
        return runHostJava(argc, argv, output);
    } catch (const BridgeError& error) {
        errors.writeText(L"java bridge: " + error.message() + L"\r\n");
        return 1;
    } catch (const std::exception& error) {
        errors.writeText(L"java bridge: " + fromUtf8(error.what()) + L"\r\n");
        return 1;
    }
}
