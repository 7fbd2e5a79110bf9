#include "process_creation.h"

#include "unique_handle.h"

namespace classdrop::bench {
namespace {

long long HundredNanoseconds(const FILETIME& time) noexcept {
    return static_cast<long long>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

}  // namespace

long long SystemTimeNow() noexcept {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    return HundredNanoseconds(now);
}

std::optional<long long> ProcessCreationTime(DWORD processId) noexcept {
    const test_support::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!process || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return std::nullopt;
    return HundredNanoseconds(created);
}

}  // namespace classdrop::bench
