#include "passable_launch.h"

#include "ansi_names.h"
#include "java_arguments.h"
#include "long_folders.h"

namespace classdrop {
namespace {

std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.rfind(L'\\') + 1); }

}  // namespace

std::optional<NotRunnable> MakeFolderEnterable(LauncherPlatform& platform, JavaLaunch& launch) {
    const std::wstring folder = WorkingFolder(launch.Folder);
    if (FitsTheInterpreter(folder)) return std::nullopt;
    const std::wstring shortFolder = platform.ShortPath(folder);
    if (shortFolder.empty() || !FitsTheInterpreter(shortFolder)) {
        return NotRunnable{NotRunnableReason::FolderTooLong, folder};
    }
    launch.Folder = shortFolder;
    return std::nullopt;
}

std::optional<NotRunnable> MakeNameReceivable(LauncherPlatform& platform, JavaLaunch& launch, DroppedFileKind kind,
                                              const std::wstring& fullPath) {
    if (!PassesCodePage(launch.Target, platform.AnsiCodePage())) {
        const std::wstring shortPath = kind == DroppedFileKind::Jar ? platform.ShortPath(fullPath) : std::wstring();
        if (shortPath.empty() || !PassesCodePage(FileNameOf(shortPath), platform.AnsiCodePage())) {
            return NotRunnable{NotRunnableReason::NameOutsideCodePage, launch.Target};
        }
        launch.Target = FileNameOf(shortPath);
    }
    if (kind != DroppedFileKind::ClassFile) launch.Target = FileArgumentForJava(launch.Target);
    return std::nullopt;
}

std::wstring PathJavaCanReceive(LauncherPlatform& platform, const std::wstring& path) {
    if (PassesCodePage(path, platform.AnsiCodePage())) return path;
    const std::wstring shortPath = platform.ShortPath(path);
    if (!shortPath.empty() && PassesCodePage(shortPath, platform.AnsiCodePage())) return shortPath;
    return {};
}

}  // namespace classdrop
