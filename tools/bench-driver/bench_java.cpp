// java.exe for the benchmark: notes the performance counter the moment it starts, with its
// folder and arguments, in the file CLASSDROP_BENCH_JAVA_LOG names, sets the event
// CLASSDROP_BENCH_JAVA_EVENT names, and exits. The driver subtracts the counter it read just
// before starting the launcher (or cmd) from the noted value.
#include "java_start_record.h"
#include "performance_clock.h"

#include "environment_block.h"
#include "unique_handle.h"

#include <windows.h>

#include <string>

namespace {

using namespace classdrop::bench;
using classdrop::test_support::EnvironmentVariable;
using classdrop::test_support::OwnHandle;
using classdrop::test_support::UniqueHandle;

std::wstring CurrentFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    folder.resize(GetCurrentDirectoryW(size, folder.data()));
    return folder;
}

bool AppendRecord(const std::wstring& logPath, const std::string& record) {
    // FILE_APPEND_DATA alone: each write lands at the end of the file, whatever else writes there.
    const auto file = OwnHandle(CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), record.data(), static_cast<DWORD>(record.size()), &written, nullptr) &&
           written == record.size();
}

void Show(const std::wstring& line) {
    DWORD written = 0;
    WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // First of all: this is the moment the benchmark measures. Everything this program imports is
    // loaded before it, so it imports only what every program does (not shell32, whose load is
    // slow and uneven under Wine): the runtime splits the command line.
    JavaStart start;
    start.Ticks = PerformanceTicks();

    for (int index = 1; index < argc; ++index) {
        start.Arguments.emplace_back(argv[index]);
    }
    start.Folder = CurrentFolder();
    Show(L"bench java started in " + start.Folder + L"\r\n");
    // A start that cannot be recorded fails, so the driver reports it instead of timing nothing.
    const std::wstring logPath = EnvironmentVariable(kJavaStartLogVariable);
    if (logPath.empty() || !AppendRecord(logPath, FormatJavaStart(start))) {
        return 1;
    }
    const std::wstring eventName = EnvironmentVariable(kJavaStartEventVariable);
    const UniqueHandle recorded(OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName.c_str()));
    return recorded && SetEvent(recorded.get()) ? 0 : 1;
}
