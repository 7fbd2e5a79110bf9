// The folders where installers and tools put JDKs without registry entries (or beside them), and
// what an installation's java.exe says about its folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace classdrop {

// A folder each of whose children may hold an installation: <Parent>\<child><Suffix>\bin\java.exe.
struct InstallationFolder {
    std::wstring Parent;
    std::wstring Suffix;  // "\current" for Scoop's apps, else empty
    bool operator==(const InstallationFolder&) const = default;
};

// The environment values the places depend on, as the launcher sees them.
struct ProfileFolders {
    std::wstring ProgramFiles64;  // ProgramW6432, else ProgramFiles
    std::wstring ProgramFiles32;  // ProgramFiles(x86); empty on 32-bit Windows
    std::wstring LocalAppData;
    std::wstring UserProfile;
};

// In order: under the 64-bit and the 32-bit Program Files and under %LOCALAPPDATA%\Programs, the
// vendors' folders (Java, Eclipse Adoptium, Microsoft, Zulu, Amazon Corretto, BellSoft, Semeru,
// SapMachine); then %USERPROFILE%\.jdks, where IDEs download JDKs, and Scoop's
// %USERPROFILE%\scoop\apps\*\current. Folders that are not absolute are left out, and one named
// twice (Program Files on 32-bit Windows) is named once.
std::vector<InstallationFolder> InstallationFolders(const ProfileFolders& profile);

// The java.exe a child of such a folder holds.
std::wstring JavaProgramInInstallation(const InstallationFolder& folder, std::wstring_view child);

// The installation a java.exe belongs to: the folder above its "bin" folder, else its own folder.
std::wstring JavaHomeOf(std::wstring_view javaProgram);

// The last part of a path ("jdk-17" of "C:\Java\jdk-17").
std::wstring_view LastPathPart(std::wstring_view path);

}  // namespace classdrop
