#include "jar_requirement.h"

#include "find_program_uses.h"
#include "jar_reader.h"
#include "user_messages.h"

namespace classdrop {

std::variant<JarNeeds, ExitCode> RequirementOfJarFile(LauncherPlatform& platform, const std::wstring& path) {
    const std::unique_ptr<RandomAccessFile> file = platform.OpenFile(path);
    if (!file) return JarNeeds{};
    const JarMainClass jar = ReadJarMainClass(*file);
    if (jar.Problem == JarProblem::NoMainClass) {
        platform.ShowError(NoMainClassMessage(path));
        return ExitCode::NotAClass;
    }
    JarNeeds needs{RequirementOfJar(jar), FindJarUses(jar)};
    needs.Requirement.Modules = needs.Uses.Modules;
    return needs;
}

}  // namespace classdrop
