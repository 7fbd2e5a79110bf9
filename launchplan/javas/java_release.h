// Telling which release an installed Java is: from its "release" file, the version block of its
// java.exe, or the version in a registry key's or folder's name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "java_requirement.h"

namespace classdrop {

// What a Java home's "release" file says: lines of KEY="value" (the quotes optional), ending in
// CR LF, LF or CR.
struct ReleaseFileFacts {
    std::optional<JavaRelease> Release;  // from JAVA_VERSION
    bool ListsModules = false;           // a MODULES line is there (Java 9 on)
    bool HasCompiler = false;            // MODULES names jdk.compiler: a JDK
    std::vector<std::wstring> Modules = {};  // the names MODULES lists, in its order
    bool operator==(const ReleaseFileFacts&) const = default;
};

ReleaseFileFacts ReadReleaseFile(std::span<const std::uint8_t> bytes);

// A version as Java writes it: "1.8.0_392" is 8, "17.0.9" is 17, "21" is 21, "1.4.2" is 4.
std::optional<JavaRelease> ReleaseOfVersionText(std::wstring_view version);

// The version in a registry key's or a folder's name: the first number in it, read as a version
// ("jdk-21.0.2.13-hotspot" is 21, "jdk1.8.0_392" is 8, "zulu-17" is 17). Nothing when the name
// holds no number, or one no Java release has.
std::optional<JavaRelease> ReleaseOfName(std::wstring_view name);

// java.exe's file version: "8.0.3920.8" for Java 8, "17.0.9.0" for 17; "1.x" for the old ones.
std::optional<JavaRelease> ReleaseOfFileVersion(std::uint16_t major, std::uint16_t minor);

}  // namespace classdrop
