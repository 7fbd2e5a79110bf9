#include "java_places.h"

#include <algorithm>

#include "ascii_text.h"
#include "java_lookup.h"

namespace classdrop {
namespace {

constexpr std::wstring_view kVendorFolders[] = {
    L"Java", L"Eclipse Adoptium", L"Microsoft", L"Zulu", L"Amazon Corretto", L"BellSoft", L"Semeru", L"SapMachine",
};

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring_view WithoutTrailingSeparators(std::wstring_view path) {
    while (path.size() > 3 && IsSeparator(path.back())) path.remove_suffix(1);
    return path;
}

}  // namespace

std::wstring_view LastPathPart(std::wstring_view path) {
    path = WithoutTrailingSeparators(path);
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

std::vector<InstallationFolder> InstallationFolders(const ProfileFolders& profile) {
    std::vector<InstallationFolder> folders;
    const auto add = [&](std::wstring parent, std::wstring suffix) {
        if (!IsAbsoluteFolder(parent)) return;
        const bool known = std::any_of(folders.begin(), folders.end(), [&](const InstallationFolder& folder) {
            return EqualIgnoringAsciiCase(folder.Parent, parent) && folder.Suffix == suffix;
        });
        if (!known) folders.push_back({std::move(parent), std::move(suffix)});
    };
    const std::wstring bases[] = {
        std::wstring(WithoutTrailingSeparators(profile.ProgramFiles64)),
        std::wstring(WithoutTrailingSeparators(profile.ProgramFiles32)),
        profile.LocalAppData.empty() ? std::wstring() : PathIn(WithoutTrailingSeparators(profile.LocalAppData), L"Programs"),
    };
    for (const std::wstring& base : bases) {
        if (base.empty()) continue;
        for (std::wstring_view vendor : kVendorFolders) add(PathIn(base, vendor), L"");
    }
    if (!profile.UserProfile.empty()) {
        const std::wstring_view home = WithoutTrailingSeparators(profile.UserProfile);
        add(PathIn(home, L".jdks"), L"");
        add(PathIn(home, L"scoop\\apps"), L"\\current");
    }
    return folders;
}

std::wstring JavaProgramInInstallation(const InstallationFolder& folder, std::wstring_view child) {
    return PathIn(PathIn(folder.Parent, child) + folder.Suffix, L"bin\\java.exe");
}

std::wstring JavaHomeOf(std::wstring_view javaProgram) {
    const std::size_t separator = javaProgram.find_last_of(L"\\/");
    if (separator == std::wstring_view::npos) return {};
    std::wstring_view folder = javaProgram.substr(0, separator);
    if (EqualIgnoringAsciiCase(LastPathPart(folder), L"bin")) {
        const std::size_t above = folder.find_last_of(L"\\/");
        if (above != std::wstring_view::npos && above > 0) folder = folder.substr(0, above == 2 ? 3 : above);
    }
    return std::wstring(folder);
}

}  // namespace classdrop
