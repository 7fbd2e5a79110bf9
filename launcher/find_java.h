// Finding the java.exe that runs a dropped file.
#pragma once

#include <string>

#include "launcher_platform.h"

namespace classdrop {

// java.exe by full path: the first that exists in a folder of PATH (never in the current folder,
// so a java.exe or java.bat lying beside a downloaded class cannot take over), in JAVA_HOME's bin
// folder, or in an installation the registry names. Empty when there is none. The registry is read
// only when PATH and JAVA_HOME have none.
std::wstring FindJavaProgram(LauncherPlatform& platform);

}  // namespace classdrop
