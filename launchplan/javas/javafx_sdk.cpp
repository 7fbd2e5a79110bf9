#include "javafx_sdk.h"

#include <algorithm>
#include <iterator>

#include "ascii_text.h"
#include "java_lookup.h"
#include "java_release.h"

namespace classdrop {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\f'; }

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring_view WithoutTrailingSeparators(std::wstring_view path) {
    while (path.size() > 3 && IsSeparator(path.back())) path.remove_suffix(1);
    return path;
}

// A properties line's key and value: the key ends at the first '=', ':' or blank, and blanks and
// one '=' or ':' stand between it and the value. (Escapes and continued lines are no part of the
// keys read here.)
struct Property {
    std::wstring_view Key;
    std::wstring_view Value;
};

std::optional<Property> PropertyOfLine(std::wstring_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == L'#' || line.front() == L'!') return std::nullopt;
    std::size_t keyEnd = 0;
    while (keyEnd < line.size() && line[keyEnd] != L'=' && line[keyEnd] != L':' && !IsBlank(line[keyEnd])) ++keyEnd;
    std::size_t at = keyEnd;
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at < line.size() && (line[at] == L'=' || line[at] == L':')) ++at;
    while (at < line.size() && IsBlank(line[at])) ++at;
    std::wstring_view value = line.substr(at);
    while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
    return Property{line.substr(0, keyEnd), value};
}

// The minimum JDK that each OpenJFX release states in its release notes (openjdk/jfx,
// doc-files/release-notes-NN.md, "JavaFX NN requires JDK MM or later"), with the CSRs that raised
// it: JDK-8291052 (20: 17), JDK-8325993 (23: 21), JDK-8341864 (24: 22). JavaFX 11 runs on "either
// JDK 10 (which must be an OpenJDK build) or JDK 11".
struct JavaFxRow {
    JavaRelease FirstJavaFx;  // this row holds from this JavaFX release to the next row's
    JavaRelease LeastJava;
};
constexpr JavaFxRow kLeastJava[] = {
    {11, 10}, {12, 11}, {20, 17}, {23, 21}, {24, 22}, {25, 23}, {26, 24}, {27, 25},
};

}  // namespace

std::optional<JavaRelease> JavaFxReleaseOfProperties(std::span<const std::uint8_t> bytes) {
    // Properties files are ISO 8859-1 and the keys read here ASCII.
    std::wstring text;
    for (std::uint8_t byte : bytes) text += byte < 0x80 ? static_cast<wchar_t>(byte) : L'?';
    std::optional<JavaRelease> version;
    std::optional<JavaRelease> runtimeVersion;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        const std::optional<Property> property = PropertyOfLine(std::wstring_view(text).substr(start, end - start));
        start = end + 1;
        if (!property) continue;
        if (property->Key == L"javafx.version") version = ReleaseOfVersionText(property->Value);
        if (property->Key == L"javafx.runtime.version") runtimeVersion = ReleaseOfVersionText(property->Value);
    }
    return version ? version : runtimeVersion;
}

JavaRelease LeastJavaForJavaFx(JavaRelease javaFx) {
    // Before 11 JavaFX came inside a Java of its own release (8 to 10) and was no SDK apart.
    if (javaFx < kLeastJava[0].FirstJavaFx) return javaFx;
    const JavaFxRow& newest = std::end(kLeastJava)[-1];
    // Past the table, the newest releases' rule: each needs the Java two releases before it.
    if (javaFx > newest.FirstJavaFx) return javaFx - (newest.FirstJavaFx - newest.LeastJava);
    const auto row = std::find_if(std::rbegin(kLeastJava), std::rend(kLeastJava),
                                  [&](const JavaFxRow& candidate) { return candidate.FirstJavaFx <= javaFx; });
    return row->LeastJava;
}

JavaFxSdkPlaces PlacesOfJavaFxSdks(const SdkEnvironment& environment) {
    JavaFxSdkPlaces places;
    const auto addTo = [](std::vector<std::wstring>& folders, std::wstring_view folder) {
        folder = WithoutTrailingSeparators(folder);
        if (!IsAbsoluteFolder(folder)) return;
        const bool known = std::any_of(folders.begin(), folders.end(),
                                       [&](const std::wstring& other) { return EqualIgnoringAsciiCase(other, folder); });
        if (!known) folders.emplace_back(folder);
    };

    // OpenJFX's instructions write it in quotes: set PATH_TO_FX="path\to\javafx-sdk-NN\lib".
    std::wstring_view pathToFx = environment.PathToFx;
    if (pathToFx.size() >= 2 && pathToFx.front() == L'"' && pathToFx.back() == L'"') {
        pathToFx = pathToFx.substr(1, pathToFx.size() - 2);
    }
    pathToFx = WithoutTrailingSeparators(pathToFx);
    if (IsAbsoluteFolder(pathToFx)) places.PathToFx = pathToFx;

    const std::wstring_view profile = WithoutTrailingSeparators(environment.UserProfile);
    if (!profile.empty()) {
        addTo(places.Parents, profile);
        addTo(places.Parents, PathIn(profile, L"Downloads"));
    }
    if (!environment.LocalAppData.empty()) {
        addTo(places.Parents, PathIn(WithoutTrailingSeparators(environment.LocalAppData), L"Programs"));
    }
    addTo(places.Parents, environment.ProgramFiles64);
    addTo(places.Parents, environment.ProgramFiles32);
    // Not the system drive's root: any user may make a folder there, and an SDK's jars run inside
    // the program of whoever drops a class.

    if (!environment.Scoop.empty()) {
        addTo(places.Sdks, PathIn(WithoutTrailingSeparators(environment.Scoop), L"apps\\openjfx\\current"));
    }
    if (!profile.empty()) addTo(places.Sdks, PathIn(profile, L"scoop\\apps\\openjfx\\current"));
    return places;
}

bool IsJavaFxSdkFolderName(std::wstring_view name) {
    constexpr std::wstring_view prefix = L"javafx-sdk-";
    return name.size() > prefix.size() && EqualIgnoringAsciiCase(name.substr(0, prefix.size()), prefix) &&
           name[prefix.size()] >= L'0' && name[prefix.size()] <= L'9';
}

}  // namespace classdrop
