// Which files a drop hands the launcher.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "launcher_platform.h"

namespace classdrop {

struct DroppedFiles {
    std::vector<std::wstring> Paths;     // each passed the probe
    std::optional<std::wstring> Unopened;  // set instead when a file did not: the path to report
};

// The argument text names one file, as the shell passes it (in quotes when it has blanks), or,
// when it is not one file that opens, several: the shell's list of dropped files, split by the
// command-line rules. All of them must open; otherwise the first that does not is reported, or
// the whole text when none does (one path with blanks, typed without quotes, say).
DroppedFiles CollectDroppedFiles(LauncherPlatform& platform, const std::wstring& argumentText);

}  // namespace classdrop
