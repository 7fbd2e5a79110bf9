#include "find_javafx_sdks.h"

#include <algorithm>

#include "java_lookup.h"
#include "javafx_sdk.h"

namespace classdrop {
namespace {

// javafx.properties is a line or three.
constexpr std::uint64_t kMostPropertiesBytes = 64 * 1024;

void AddIfSdk(LauncherPlatform& platform, const std::wstring& lib, std::vector<FoundJavaFxSdk>& sdks) {
    if (std::any_of(sdks.begin(), sdks.end(), [&](const FoundJavaFxSdk& sdk) { return sdk.Lib == lib; })) return;
    if (!platform.ProgramTarget(PathIn(lib, L"javafx.base.jar"))) return;
    const std::unique_ptr<RandomAccessFile> file = platform.OpenFile(PathIn(lib, L"javafx.properties"));
    if (!file || file->Size() > kMostPropertiesBytes) return;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->Size()));
    if (!file->ReadAt(0, bytes)) return;
    const std::optional<JavaRelease> release = JavaFxReleaseOfProperties(bytes);
    if (!release) return;
    sdks.push_back({lib, *release, LeastJavaForJavaFx(*release)});
}

}  // namespace

std::vector<FoundJavaFxSdk> FindJavaFxSdks(LauncherPlatform& platform) {
    std::wstring programFiles64 = platform.EnvironmentValue(L"ProgramW6432");
    if (programFiles64.empty()) programFiles64 = platform.EnvironmentValue(L"ProgramFiles");
    const JavaFxSdkPlaces places = PlacesOfJavaFxSdks({
        .PathToFx = platform.EnvironmentValue(L"PATH_TO_FX"),
        .UserProfile = platform.EnvironmentValue(L"USERPROFILE"),
        .LocalAppData = platform.EnvironmentValue(L"LOCALAPPDATA"),
        .ProgramFiles64 = programFiles64,
        .ProgramFiles32 = platform.EnvironmentValue(L"ProgramFiles(x86)"),
        .Scoop = platform.EnvironmentValue(L"SCOOP"),
    });
    std::vector<FoundJavaFxSdk> sdks;
    if (!places.PathToFx.empty()) AddIfSdk(platform, places.PathToFx, sdks);
    for (const std::wstring& parent : places.Parents) {
        std::vector<std::wstring> children = platform.Subfolders(parent);
        std::erase_if(children, [](const std::wstring& name) { return !IsJavaFxSdkFolderName(name); });
        std::sort(children.begin(), children.end(), IsNewerVersionName);
        for (const std::wstring& child : children) AddIfSdk(platform, PathIn(PathIn(parent, child), L"lib"), sdks);
    }
    for (const std::wstring& sdk : places.Sdks) AddIfSdk(platform, PathIn(sdk, L"lib"), sdks);
    return sdks;
}

}  // namespace classdrop
