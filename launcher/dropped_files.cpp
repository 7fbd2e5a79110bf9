#include "dropped_files.h"

#include <algorithm>

#include "argument_text.h"
#include "dropped_path.h"

namespace classdrop {
namespace {

// A path that could break the script's quoting names no file and is not even tried.
bool Opens(LauncherPlatform& platform, const std::wstring& path) {
    return IsSafeForScript(path) && platform.ProbeClassFile(path);
}

}  // namespace

DroppedFiles CollectDroppedFiles(LauncherPlatform& platform, const std::wstring& argumentText) {
    const std::wstring path = UnquoteArgument(argumentText);
    if (Opens(platform, path)) return {{path}, std::nullopt};

    std::vector<std::wstring> paths = SplitArguments(argumentText);
    if (paths.size() >= 2) {
        std::vector<std::wstring> unopened;
        std::copy_if(paths.begin(), paths.end(), std::back_inserter(unopened),
                     [&](const std::wstring& each) { return !Opens(platform, each); });
        if (unopened.empty()) return {std::move(paths), std::nullopt};
        if (unopened.size() < paths.size()) return {{}, unopened.front()};
    }
    return {{}, path};
}

}  // namespace classdrop
