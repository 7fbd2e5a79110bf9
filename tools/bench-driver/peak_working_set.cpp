#include "peak_working_set.h"

#include "unique_handle.h"

#include <psapi.h>

namespace classdrop::bench {

std::optional<std::size_t> PeakWorkingSetKiB(DWORD processId) {
    // Windows before 8.1 wants PROCESS_VM_READ beside the query right for this call.
    const test_support::UniqueHandle process(
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!process || !GetProcessMemoryInfo(process.get(), &counters, sizeof counters)) {
        return std::nullopt;
    }
    return counters.PeakWorkingSetSize / 1024;
}

}  // namespace classdrop::bench
