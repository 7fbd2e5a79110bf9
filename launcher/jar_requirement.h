// What a dropped jar needs, read through the platform.
#pragma once

#include <string>
#include <variant>

#include "exit_codes.h"
#include "java_requirement.h"
#include "launcher_platform.h"
#include "program_uses.h"

namespace classdrop {

struct JarNeeds {
    JavaRequirement Requirement;
    ProgramUses Uses;  // what its main class uses of the modules not every Java has
};

// As its main class's version says; any Java when the jar cannot be read (java reports it). A
// readable jar that names no main class cannot run: the box says so, and the exit code is given.
std::variant<JarNeeds, ExitCode> RequirementOfJarFile(LauncherPlatform& platform, const std::wstring& path);

}  // namespace classdrop
