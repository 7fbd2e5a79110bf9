#pragma once

#include <string>

// Translation between Windows paths and the host's Unix paths, through the functions
// Wine's kernel32 exports for this. They do not exist on Windows.
bool WinePathFunctionsAvailable();

// The Unix (UTF-8) path of an existing Windows file or folder; throws BridgeError.
std::string UnixPathOf(const std::wstring& windowsPath);

// The Windows path under which Wine shows a Unix path (normally Z:\...); throws BridgeError.
std::wstring WindowsPathOf(const std::string& unixPath);
