#include "jar_requirement.h"

#include "jar_reader.h"
#include "user_messages.h"

namespace classdrop {

std::variant<JavaRequirement, ExitCode> RequirementOfJarFile(LauncherPlatform& platform, const std::wstring& path) {
    const std::unique_ptr<RandomAccessFile> file = platform.OpenFile(path);
    if (!file) return JavaRequirement{};
    const JarMainClass jar = ReadJarMainClass(*file);
    if (jar.Problem == JarProblem::NoMainClass) {
        platform.ShowError(NoMainClassMessage(path));
        return ExitCode::NotAClass;
    }
    return RequirementOfJar(jar);
}

}  // namespace classdrop
