// Finding the OpenJFX SDKs unzipped on the machine, for a JavaFX program when no Java found has
// JavaFX of its own.
#pragma once

#include <string>
#include <vector>

#include "java_requirement.h"
#include "launcher_platform.h"

namespace classdrop {

struct FoundJavaFxSdk {
    std::wstring Lib;            // the SDK's lib folder: java's --module-path
    JavaRelease JavaFx = 0;      // its JavaFX release
    JavaRelease LeastJava = 0;   // the earliest Java release it runs on
    bool operator==(const FoundJavaFxSdk&) const = default;
};

// In the order of PlacesOfJavaFxSdks: PATH_TO_FX first, then each parent's "javafx-sdk-*" folders,
// newest name first, then Scoop's. A folder is an SDK when its lib folder holds javafx.base.jar
// and a javafx.properties that names a release.
std::vector<FoundJavaFxSdk> FindJavaFxSdks(LauncherPlatform& platform);

}  // namespace classdrop
