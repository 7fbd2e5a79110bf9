#pragma once

#include <windows.h>

#include <optional>

namespace classdrop::bench {

// The system clock in 100-ns units, read to compare with the moment a process was created: the
// performance counter cannot say when the launcher created its cmd, but the system notes that
// moment for every process, on this clock.
[[nodiscard]] long long SystemTimeNow() noexcept;

// When the process was created, on the same clock; nullopt once it cannot be opened.
[[nodiscard]] std::optional<long long> ProcessCreationTime(DWORD processId) noexcept;

}  // namespace classdrop::bench
