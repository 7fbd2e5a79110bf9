// How a source file runs: read as UTF-8 where its Java would not, and without its folder on the
// class path where its Java would refuse the source's own class file there.
#pragma once

#include <string>

#include "java_launch.h"
#include "launcher_platform.h"
#include "source_file_facts.h"

namespace classdrop {

// Once its Java is chosen: sets SourceAsUtf8, and returns the entry that stands in for the
// folder on the class path when the folder must stay off it (empty otherwise): the chosen Java's
// own program folder, which holds no classes.
std::wstring PlanSourceRun(LauncherPlatform& platform, JavaLaunch& launch, const SourceFileFacts& source);

}  // namespace classdrop
