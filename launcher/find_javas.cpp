#include "find_javas.h"

#include <algorithm>

#include "ascii_text.h"
#include "java_lookup.h"
#include "java_places.h"
#include "java_release.h"

namespace classdrop {
namespace {

// A release file is a few hundred bytes; anything longer is not one.
constexpr std::uint64_t kMostReleaseFileBytes = 64 * 1024;

std::optional<ReleaseFileFacts> ReadReleaseFileIn(LauncherPlatform& platform, const std::wstring& home) {
    const std::unique_ptr<RandomAccessFile> file = platform.OpenFile(PathIn(home, L"release"));
    if (!file) return std::nullopt;
    const std::uint64_t size = file->Size();
    if (size > kMostReleaseFileBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!file->ReadAt(0, bytes)) return std::nullopt;
    return ReadReleaseFile(bytes);
}

}  // namespace

JavaFinder::JavaFinder(LauncherPlatform& launcherPlatform, bool withJdkFacts, bool withJavaFxFacts)
    : platform(launcherPlatform), jdkFacts(withJdkFacts), javaFxFacts(withJavaFxFacts) {}

std::optional<FoundJava> JavaFinder::First() {
    if (found.empty() && !FindNext()) return std::nullopt;
    return found.front();
}

const std::vector<FoundJava>& JavaFinder::All() {
    while (FindNext()) {
    }
    return found;
}

bool JavaFinder::FindNext() {
    for (;;) {
        while (nextCandidate < candidates.size()) {
            if (Add(candidates[nextCandidate++])) return true;
        }
        if (!LoadNextPlaces()) return false;
    }
}

bool JavaFinder::LoadNextPlaces() {
    switch (placesLoaded++) {
        case 0:
            for (std::wstring& program : JavaProgramCandidates(platform.EnvironmentValue(L"PATH"),
                                                               platform.EnvironmentValue(L"JAVA_HOME"))) {
                candidates.push_back({std::move(program), {}});
            }
            return true;
        case 1:
            for (RegistryJava& java : RegistryJavas(platform)) {
                candidates.push_back({JavaProgramIn(PathIn(java.Home, L"bin")), std::move(java.VersionName)});
            }
            return true;
        case 2: {
            std::wstring programFiles64 = platform.EnvironmentValue(L"ProgramW6432");
            if (programFiles64.empty()) programFiles64 = platform.EnvironmentValue(L"ProgramFiles");
            const ProfileFolders profile{programFiles64, platform.EnvironmentValue(L"ProgramFiles(x86)"),
                                         platform.EnvironmentValue(L"LOCALAPPDATA"),
                                         platform.EnvironmentValue(L"USERPROFILE")};
            for (const InstallationFolder& folder : InstallationFolders(profile)) {
                std::vector<std::wstring> children = platform.Subfolders(folder.Parent);
                std::sort(children.begin(), children.end(), IsNewerVersionName);
                for (const std::wstring& child : children) {
                    candidates.push_back({JavaProgramInInstallation(folder, child), {}});
                }
            }
            return true;
        }
        default:
            return false;
    }
}

bool JavaFinder::Add(const Candidate& candidate) {
    const std::optional<std::wstring> target = platform.ProgramTarget(candidate.Program);
    if (!target) return false;
    const bool known = std::any_of(targets.begin(), targets.end(),
                                   [&](const std::wstring& each) { return EqualIgnoringAsciiCase(each, *target); });
    if (known) return false;
    targets.push_back(*target);
    found.push_back(Described(candidate, *target));
    return true;
}

FoundJava JavaFinder::Described(const Candidate& candidate, const std::wstring& target) {
    FoundJava java;
    java.Program = candidate.Program;
    java.Home = JavaHomeOf(target);
    const std::wstring programFolder = target.substr(0, target.find_last_of(L"\\/"));
    // Only an installation's bin folder has the installation's release file above it.
    std::optional<ReleaseFileFacts> facts;
    if (EqualIgnoringAsciiCase(LastPathPart(programFolder), L"bin")) facts = ReadReleaseFileIn(platform, java.Home);
    if (facts && facts->Release) {
        java.Release = facts->Release;
        java.Source = ReleaseSource::ReleaseFile;
    } else if (const std::optional<FileVersion> version = platform.ProgramFileVersion(target);
               version && ReleaseOfFileVersion(version->Major, version->Minor)) {
        java.Release = ReleaseOfFileVersion(version->Major, version->Minor);
        java.Source = ReleaseSource::VersionBlock;
    } else if (const std::optional<JavaRelease> named = ReleaseOfName(candidate.VersionName)) {
        java.Release = named;
        java.Source = ReleaseSource::RegistryKeyName;
    } else if (const std::optional<JavaRelease> folder = ReleaseOfName(LastPathPart(java.Home))) {
        java.Release = folder;
        java.Source = ReleaseSource::FolderName;
    }
    if (facts && facts->ListsModules) java.ListedModules = facts->Modules;
    // Java 8 kept JavaFX in an extension jar: in lib\ext of a JRE, in jre\lib\ext of a JDK.
    if (javaFxFacts && java.Release && *java.Release <= 8) {
        java.HasJfxrtJar = platform.ProgramTarget(PathIn(java.Home, L"lib\\ext\\jfxrt.jar")) ||
                           platform.ProgramTarget(PathIn(java.Home, L"jre\\lib\\ext\\jfxrt.jar"));
    }
    if (jdkFacts) {
        java.IsJdk = (facts && facts->HasCompiler) || platform.ProgramTarget(PathIn(programFolder, L"javac.exe"));
    }
    return java;
}

}  // namespace classdrop
