#pragma once

#include "exit_codes.h"
#include "launcher_platform.h"

namespace classdrop {

// One run of the launcher, from reading the command line to deleting the script. Returns the
// process's exit code; the caller ends the process with it.
ExitCode RunLauncher(LauncherPlatform& platform);

}  // namespace classdrop
