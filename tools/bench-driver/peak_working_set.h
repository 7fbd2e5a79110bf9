#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

namespace classdrop::bench {

// The most physical memory the process has held at once so far (PeakWorkingSetSize of
// GetProcessMemoryInfo), in KiB; nullopt when the process cannot be opened or asked.
[[nodiscard]] std::optional<std::size_t> PeakWorkingSetKiB(DWORD processId);

}  // namespace classdrop::bench
