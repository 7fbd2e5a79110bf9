// An OpenJFX SDK unzipped on the machine: where ClassDrop looks for one, which release it is,
// and which Javas that release runs on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "java_requirement.h"

namespace classdrop {

// The feature release in an SDK's lib\javafx.properties ("javafx.version=21.0.2" is 21,
// "javafx.version=24-ea" 24), or in its javafx.runtime.version when it has no javafx.version;
// nothing when the file names none.
std::optional<JavaRelease> JavaFxReleaseOfProperties(std::span<const std::uint8_t> bytes);

// The earliest Java release that a JavaFX release runs on, from OpenJFX's release notes
// (JavaFX 11 runs on 10, 12 to 19 need 11, 20 to 22 need 17, 23 needs 21, 24 to 27 the release
// two before their own). A release newer than the table follows its newest rows: two before its
// own. One before 11 came inside a Java of its own release, which it gives.
JavaRelease LeastJavaForJavaFx(JavaRelease javaFx);

struct JavaFxSdkPlaces {
    // PATH_TO_FX's value, as OpenJFX's own instructions set it: the SDK's lib folder, without the
    // quotes those instructions put around it; empty when it is no absolute folder.
    std::wstring PathToFx;
    // Folders whose "javafx-sdk-*" subfolders are SDKs: the user's profile, its Downloads,
    // %LOCALAPPDATA%\Programs and both Program Files folders: folders only the user or an
    // administrator can write to (never a drive's root, where every user can make a folder).
    std::vector<std::wstring> Parents;
    // Folders that are SDKs themselves: Scoop's openjfx (apps\openjfx\current), under %SCOOP% and
    // under the profile's scoop folder.
    std::vector<std::wstring> Sdks;
    bool operator==(const JavaFxSdkPlaces&) const = default;
};

struct SdkEnvironment {
    std::wstring PathToFx;
    std::wstring UserProfile;
    std::wstring LocalAppData;
    std::wstring ProgramFiles64;  // ProgramW6432, else ProgramFiles
    std::wstring ProgramFiles32;  // ProgramFiles(x86)
    std::wstring Scoop;           // SCOOP, when Scoop was installed elsewhere than the profile
};

// Places from empty variables, and folders that are not absolute, are left out; each place once,
// and without a separator at its end (but a drive's root, "C:\").
JavaFxSdkPlaces PlacesOfJavaFxSdks(const SdkEnvironment& environment);

// "javafx-sdk-21.0.2" and the like, compared without regard to ASCII case.
bool IsJavaFxSdkFolderName(std::wstring_view name);

}  // namespace classdrop
