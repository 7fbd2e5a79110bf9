#include "console_output_relay.h"

#include "file_system.h"
#include "text_encoding.h"
#include "unique_handle.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace classdrop::test_support {
namespace {

// Length of the part of `bytes` that ends on a whole UTF-8 character: a pipe read can stop
// inside one, and its remaining bytes come with the next read.
size_t WholeCharactersLength(std::string_view bytes) {
    size_t start = bytes.size();
    for (int back = 0; back < 4 && start > 0; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[--start]);
        if ((byte & 0xC0) != 0x80) {   // not a continuation byte: where the last character starts
            const size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return bytes.size() - start >= needed ? bytes.size() : start;
        }
    }
    return bytes.size();
}

void WriteToConsole(HANDLE console, std::string_view utf8) {
    const std::wstring text = Utf8ToUtf16(utf8);
    DWORD written = 0;
    WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

std::optional<int> RerunDetachedWhenOnConsole() {
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(console, &mode)) {
        return std::nullopt;
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        return std::nullopt;
    }
    const UniqueHandle reader = OwnHandle(readEnd);
    UniqueHandle writer = OwnHandle(writeEnd);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    const std::wstring program = RunningExePath();
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
            nullptr, &startup, &created)) {
        return std::nullopt;
    }
    const UniqueHandle copy = OwnHandle(created.hProcess);
    CloseHandle(created.hThread);
    writer.reset();   // the copy holds the only write end now, so reading ends when it exits

    std::string pending;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(reader.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        pending.append(buffer, read);
        const size_t whole = WholeCharactersLength(pending);
        WriteToConsole(console, std::string_view(pending).substr(0, whole));
        pending.erase(0, whole);
    }
    WriteToConsole(console, pending);
    WaitForSingleObject(copy.get(), INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(copy.get(), &exitCode);
    return static_cast<int>(exitCode);
}

}  // namespace classdrop::test_support
