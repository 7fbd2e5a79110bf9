// The batch file cmd runs for a file java can be asked to run: its lines, the variables they
// refer to, and its bytes on disk.
#pragma once

#include <string>
#include <vector>

#include "environment_entry.h"
#include "java_launch.h"

namespace classdrop {

// The script's lines, without line ends. They are fixed ASCII text: the folder, java's path and
// the names reach cmd only through the variables of ScriptEnvironment, expanded inside double
// quotes, so no character of a path can change what runs. The console shows a note first when a
// class's package does not match its folders; java runs only once the change to its folder has
// succeeded; a non-zero exit code is shown before the empty line and the pause. Without a Java
// program the script says so and how to get one, and pauses. A class built with preview features
// gets --enable-preview before its name (or before -jar). The lines about the choice of Java come
// first (see java_choice_script.h).
std::vector<std::wstring> ComposeLaunchScript(const JavaLaunch& launch);

// The variables the script refers to, with their values for this launch.
std::vector<EnvironmentEntry> ScriptEnvironment(const JavaLaunch& launch);

// The script file's bytes: each line followed by CR LF, no byte-order mark. The lines are ASCII,
// so the text reads the same in every ANSI and OEM code page.
std::string ScriptFileBytes(const std::vector<std::wstring>& lines);

}  // namespace classdrop
