#pragma once

#include <string>
#include <vector>

namespace classdrop::e2e {

// One run of the stand-in java.exe, as it recorded it.
struct StandInRun {
    std::wstring folder;                  // its current folder
    std::vector<std::wstring> arguments;  // its own name left out
};

// The runs recorded in the stand-in's log, oldest first; none when the log does not exist.
[[nodiscard]] std::vector<StandInRun> read_stand_in_runs(const std::wstring& log_path);

} // namespace classdrop::e2e
