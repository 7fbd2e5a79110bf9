#include "find_java.h"

#include "java_lookup.h"

namespace classdrop {

std::wstring FindJavaProgram(LauncherPlatform& platform) {
    for (const std::wstring& candidate :
         JavaProgramCandidates(platform.EnvironmentValue(L"PATH"), platform.EnvironmentValue(L"JAVA_HOME"))) {
        if (platform.ProgramExists(candidate)) return candidate;
    }
    for (const std::wstring& home : RegistryJavaHomes(platform)) {
        const std::wstring candidate = JavaProgramIn(home + L"\\bin");
        if (platform.ProgramExists(candidate)) return candidate;
    }
    return {};
}

}  // namespace classdrop
