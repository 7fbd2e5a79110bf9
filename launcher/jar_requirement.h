// What a dropped jar needs, read through the platform.
#pragma once

#include <string>
#include <variant>

#include "exit_codes.h"
#include "java_requirement.h"
#include "launcher_platform.h"

namespace classdrop {

// As its main class's version says; any Java when the jar cannot be read (java reports it). A
// readable jar that names no main class cannot run: the box says so, and the exit code is given.
std::variant<JavaRequirement, ExitCode> RequirementOfJarFile(LauncherPlatform& platform, const std::wstring& path);

}  // namespace classdrop
