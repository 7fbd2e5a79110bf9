#include "source_run.h"

#include "passable_launch.h"

namespace classdrop {

std::wstring PlanSourceRun(LauncherPlatform& platform, JavaLaunch& launch, const SourceFileFacts& source) {
    if (launch.JavaProgram.empty()) return {};
    // Java 18 and later read sources as UTF-8 whatever the code page; before, in the ANSI one.
    launch.SourceAsUtf8 = source.NeedsUtf8 && !(launch.JavaProgramRelease && *launch.JavaProgramRelease >= 18);
    if (!launch.FolderOffClassPath) return {};
    const std::wstring& program = launch.JavaProgram;
    return PathJavaCanReceive(platform, program.substr(0, program.find_last_of(L"\\/")));
}

}  // namespace classdrop
