// The script's lines about what the program uses: the note that names the classes found nowhere,
// and what CLASSDROP_DEBUG asks to see (the modules, the program's own classes read, each jar put
// on the class path and why). Names and paths reach cmd only through variables of their own,
// expanded inside quotes.
#pragma once

#include <string>
#include <vector>

#include "environment_entry.h"
#include "java_launch.h"

namespace classdrop {

// The lines before the change to the folder; none in the common case.
std::vector<std::wstring> ProgramUsesLines(const JavaLaunch& launch);

// CLASSDROP_MISSING, CLASSDROP_JAR_1, ...: the values those lines refer to.
std::vector<EnvironmentEntry> ProgramUsesEnvironment(const JavaLaunch& launch);

// "org.example.Util", "a.B and c.D", "a.B, c.D, e.F and 2 more": at most three names, each shortened
// for the console.
std::wstring NamedClasses(const std::vector<std::wstring>& names);

}  // namespace classdrop
