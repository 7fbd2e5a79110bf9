#pragma once

#include <string>
#include <vector>

namespace classdrop::e2e {

// One run of the stand-in java.exe, as it recorded it.
struct StandInRun {
    std::wstring Folder;                  // its current folder
    std::vector<std::wstring> Arguments;  // its own name left out
};

// The runs recorded in the stand-in's log, oldest first; none when the log does not exist.
[[nodiscard]] std::vector<StandInRun> ReadStandInRuns(const std::wstring& logPath);

}  // namespace classdrop::e2e
