#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace classdrop::test_support {

inline constexpr std::chrono::milliseconds kPollInterval{100};

// Checked between the tries of a wait: true when waiting on is pointless (say, the process whose
// console is awaited has ended), so that a broken run fails at once rather than at the timeout.
// An empty one never gives up.
using GiveUp = std::function<bool()>;

// Checks `condition` until it holds or `timeout` has passed; checks once more at the deadline so a
// zero timeout still looks. Returns whether it held.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition&& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        Sleep(static_cast<DWORD>(kPollInterval.count()));
    }
}

// WaitUntil that also stops as soon as `giveUp` holds. Returns whether `condition` held.
template <typename Condition>
[[nodiscard]] bool WaitUntilOrGiveUp(Condition&& condition, const GiveUp& giveUp, std::chrono::milliseconds timeout) {
    bool held = false;
    const bool stopped = WaitUntil([&] { return (held = condition()) || (giveUp && giveUp()); }, timeout);
    return stopped && held;
}

}  // namespace classdrop::test_support
