// Stands in for java.exe on the launcher's PATH in the end-to-end tests: it records how it was
// started, so a test can see exactly which arguments and which current folder the launch produced.
//
// Record (UTF-8, one line per run, appended to the file named by CLASSDROP_STAND_IN_LOG):
//     <current folder> TAB <argument 1> TAB <argument 2> ... LF
// with the arguments split as CommandLineToArgvW splits them, the program's own name left out.
// With CLASSDROP_STAND_IN_RUNS_ON set it then runs on, as an endless program does, until it is
// ended from outside.
#include "environment_block.h"
#include "text_encoding.h"
#include "unique_handle.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

using classdrop::test_support::EnvironmentVariable;
using classdrop::test_support::OwnHandle;
using classdrop::test_support::Utf16ToUtf8;

namespace {

std::wstring CurrentFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    folder.resize(GetCurrentDirectoryW(size, folder.data()));
    return folder;
}

bool AppendRecord(const std::wstring& log, const std::string& record) {
    // FILE_APPEND_DATA alone: every write lands at the end, even with two stand-ins running at once.
    const auto file = OwnHandle(CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), record.data(), static_cast<DWORD>(record.size()), &written, nullptr)
        && written == record.size();
}

void Show(const std::wstring& line) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(output, &mode)) {
        WriteConsoleW(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    } else {
        const std::string utf8 = Utf16ToUtf8(line);
        WriteFile(output, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    }
}

}  // namespace

int wmain() {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    const std::wstring folder = CurrentFolder();
    std::wstring record = folder;
    std::wstring shown;
    for (int i = 1; i < count; ++i) {
        record += L'\t';
        record += arguments.get()[i];
        shown += (i == 1 ? L"" : L" ") + std::wstring(arguments.get()[i]);
    }
    record += L'\n';
    Show(L"stand-in java: " + shown + L" in " + folder + L"\r\n");
    // A record that cannot be written fails the run, so the test sees a fault rather than "never ran".
    const std::wstring log = EnvironmentVariable(L"CLASSDROP_STAND_IN_LOG");
    const bool recorded = log.empty() || AppendRecord(log, Utf16ToUtf8(record));
    if (recorded && !EnvironmentVariable(L"CLASSDROP_STAND_IN_RUNS_ON").empty()) {
        Show(L"stand-in java runs until it is ended\r\n");
        for (;;) Sleep(INFINITE);
    }
    return recorded ? 0 : 1;
}
