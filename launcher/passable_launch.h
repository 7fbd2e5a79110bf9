// Makes a launch's folder reach cmd, and its names reach java.exe, as they are: by their short
// (8.3) forms where the long ones cannot pass, or not at all, with the reason for the console.
#pragma once

#include <optional>
#include <string>

#include "java_launch.h"
#include "launcher_platform.h"
#include "not_runnable_script.h"

namespace classdrop {

// Adjusts `launch` (Java found, folder planned): a folder too long for cmd becomes its short
// form. Returns why the file cannot run when that is not enough.
std::optional<NotRunnable> MakeFolderEnterable(LauncherPlatform& platform, JavaLaunch& launch);

// Adjusts the target of `launch` for a file of `kind` at `fullPath`: a jar's name that the ANSI
// code page cannot hold becomes its short name (a source file's would lose ".java"); a file's
// name that java could read as an option or argument file gets ".\" in front. Returns why the
// file cannot run when a name cannot pass.
std::optional<NotRunnable> MakeNameReceivable(LauncherPlatform& platform, JavaLaunch& launch, DroppedFileKind kind,
                                              const std::wstring& fullPath);

// The path itself when java.exe can receive it, else its short form if that can be received;
// empty when neither.
std::wstring PathJavaCanReceive(LauncherPlatform& platform, const std::wstring& path);

}  // namespace classdrop
