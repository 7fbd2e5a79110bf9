#include "host_shell.h"

#include "bridge_error.h"
#include "text_encoding.h"
#include "unique_handle.h"
#include "wine_paths.h"

#include <windows.h>

void StartHostShell(const std::string& scriptUnixPath) {
    // Wine starts a Unix binary named by its Windows path and splits the command line into
    // its arguments by the Windows rules; a Unix path from Wine never contains a double quote.
    const std::wstring shell = WindowsPathOf("/bin/sh");
    std::wstring commandLine = L"\"" + shell + L"\" \"" + FromUtf8(scriptUnixPath) + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(shell.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process)) {
        throw BridgeError::FromSystem(L"could not start the host shell", shell, GetLastError());
    }
    const UniqueHandle processHandle(process.hProcess);
    const UniqueHandle threadHandle(process.hThread);
}
