#pragma once

#include <windows.h>

#include <chrono>

namespace classdrop::test_support {

inline constexpr std::chrono::milliseconds poll_interval{100};

// Checks `condition` until it holds or `timeout` has passed; checks once more at the deadline so a
// zero timeout still looks. Returns whether it held.
template <typename Condition>
[[nodiscard]] bool wait_until(Condition&& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        Sleep(static_cast<DWORD>(poll_interval.count()));
    }
}

} // namespace classdrop::test_support
