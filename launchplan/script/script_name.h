// The names of one launch's files in the script's folder: the batch file cmd runs and the private
// folder that holds what only this launch may use. The folder may be shared with other users
// (C:\Temp, or the fallbacks when TEMP is unset), so the names must not be guessable: the process
// id keeps launchers apart, and 64 bits from the system's random generator keep others out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace classdrop {

// The script's path: the TEMP value (or the system's temporary folder when TEMP is empty), one
// backslash, and "$$temp$$<process id>-<random part in 16 hex digits>.bat".
std::wstring LaunchScriptPath(std::wstring_view tempValue, std::wstring_view fallbackFolder,
                              std::uint32_t processId, std::uint64_t randomPart);

// The launch's private folder beside its script: the script's path without ".bat".
std::wstring PrivateFolderPath(std::wstring_view scriptPath);

}  // namespace classdrop
