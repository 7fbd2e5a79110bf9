#include "java_release.h"

#include <algorithm>
#include <string>
#include <vector>

namespace classdrop {
namespace {

// No release has a larger number yet; a larger one in a name is something else (a build, a year).
constexpr JavaRelease kLargestRelease = 255;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The digits from `at` on as a number, and where they end; nothing when there are none or they
// exceed any release.
std::optional<JavaRelease> NumberAt(std::wstring_view text, std::size_t& at) {
    if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
    std::uint64_t value = 0;
    bool tooLarge = false;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        value = value * 10 + static_cast<unsigned>(text[at] - L'0');
        if (value > kLargestRelease) tooLarge = true;
        if (tooLarge) value = kLargestRelease + 1;
    }
    if (tooLarge || value == 0) return std::nullopt;
    return static_cast<JavaRelease>(value);
}

// Releases 1.0 to 1.8 wrote "1." before the release's own number.
std::optional<JavaRelease> ReleaseFrom(std::wstring_view text, std::size_t at) {
    const std::optional<JavaRelease> first = NumberAt(text, at);
    if (first == 1u && at + 1 < text.size() && text[at] == L'.') {
        ++at;
        return NumberAt(text, at);
    }
    return first;
}

std::wstring_view WithoutQuotes(std::wstring_view value) {
    while (!value.empty() && (value.back() == L' ' || value.back() == L'\t')) value.remove_suffix(1);
    while (!value.empty() && (value.front() == L' ' || value.front() == L'\t')) value.remove_prefix(1);
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') return value.substr(1, value.size() - 2);
    return value;
}

// The names in MODULES' value, which blanks separate.
std::vector<std::wstring> ModuleNames(std::wstring_view modules) {
    std::vector<std::wstring> names;
    for (std::size_t at = 0; at < modules.size();) {
        at = modules.find_first_not_of(L" \t", at);
        if (at == std::wstring_view::npos) break;
        std::size_t end = modules.find_first_of(L" \t", at);
        if (end == std::wstring_view::npos) end = modules.size();
        names.emplace_back(modules.substr(at, end - at));
        at = end;
    }
    return names;
}

}  // namespace

ReleaseFileFacts ReadReleaseFile(std::span<const std::uint8_t> bytes) {
    // The keys and values Java writes are ASCII; other bytes cannot be part of what is looked for.
    std::wstring text;
    for (std::uint8_t byte : bytes) text += byte < 0x80 ? static_cast<wchar_t>(byte) : L'?';
    ReleaseFileFacts facts;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring_view line = std::wstring_view(text).substr(start, end - start);
        start = end + 1;
        const std::size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos) continue;
        const std::wstring_view key = WithoutQuotes(line.substr(0, equals));
        const std::wstring_view value = WithoutQuotes(line.substr(equals + 1));
        if (key == L"JAVA_VERSION") {
            facts.Release = ReleaseOfVersionText(value);
        } else if (key == L"MODULES") {
            facts.ListsModules = true;
            facts.Modules = ModuleNames(value);
            facts.HasCompiler = std::find(facts.Modules.begin(), facts.Modules.end(), L"jdk.compiler") != facts.Modules.end();
        }
    }
    return facts;
}

std::optional<JavaRelease> ReleaseOfVersionText(std::wstring_view version) {
    if (version.empty() || !IsDigit(version.front())) return std::nullopt;
    return ReleaseFrom(version, 0);
}

std::optional<JavaRelease> ReleaseOfName(std::wstring_view name) {
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (IsDigit(name[at])) return ReleaseFrom(name, at);
    }
    return std::nullopt;
}

std::optional<JavaRelease> ReleaseOfFileVersion(std::uint16_t major, std::uint16_t minor) {
    if (major == 1) return minor == 0 ? std::nullopt : std::optional<JavaRelease>(minor);
    if (major == 0 || major > kLargestRelease) return std::nullopt;
    return major;
}

}  // namespace classdrop
