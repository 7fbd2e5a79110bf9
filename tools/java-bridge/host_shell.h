#pragma once

#include <string>

// Starts the host's /bin/sh on a script (a Unix path) and returns at once: Wine runs Unix
// programs detached, so there is nothing to wait on and no exit code comes back.
// Throws BridgeError.
void StartHostShell(const std::string& scriptUnixPath);
