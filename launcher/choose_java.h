// Which Java runs each dropped file.
#pragma once

#include <vector>

#include "exit_codes.h"
#include "java_launch.h"
#include "launcher_platform.h"

namespace classdrop {

// Sets each launch's Java and what the console says about it. When the Java found first can run
// the file (or nothing tells what the file needs), it runs, and nothing else is looked at; only
// otherwise, or when CLASSDROP_DEBUG is set, is every Java on the machine found and the rule of
// ChooseJava applied. A launch left without a Java gets the script that explains why.
void ChooseJavas(LauncherPlatform& platform, const std::vector<JavaLaunch*>& launches);

// Launched when every launch has its Java; JavaNotFound when there is no Java at all; else
// NoFittingJava.
ExitCode ExitCodeOfChoice(const std::vector<JavaLaunch*>& launches);

}  // namespace classdrop
