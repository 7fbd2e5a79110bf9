#pragma once

#include <windows.h>

namespace classdrop::bench {

// The performance counter is one machine-wide clock: a value read in one process can be
// subtracted from a value read in another, which is how a start in the driver and a start in
// java.exe are compared.
[[nodiscard]] inline long long PerformanceTicks() noexcept {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

[[nodiscard]] inline double TicksToMilliseconds(long long ticks) noexcept {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

}  // namespace classdrop::bench
