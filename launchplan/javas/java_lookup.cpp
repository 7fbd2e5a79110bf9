#include "java_lookup.h"

#include <algorithm>

#include "ascii_text.h"

namespace classdrop {
namespace {

// How an installer records a Java installation: the key (each "*" stands for every subkey, newest
// first) and the value that holds the installation's folder.
struct RegistryLayout {
    std::wstring_view Pattern;
    std::wstring_view FolderValue;
    // The JavaSoft keys name the version they consider current in a "CurrentVersion" value.
    bool CurrentVersionFirst;
};

constexpr RegistryLayout kRegistryLayouts[] = {
    {L"SOFTWARE\\JavaSoft\\JDK\\*", L"JavaHome", true},
    {L"SOFTWARE\\JavaSoft\\Java Development Kit\\*", L"JavaHome", true},
    {L"SOFTWARE\\Eclipse Adoptium\\JDK\\*\\*\\MSI", L"Path", false},
    {L"SOFTWARE\\Eclipse Foundation\\JDK\\*\\*\\MSI", L"Path", false},
    {L"SOFTWARE\\AdoptOpenJDK\\JDK\\*\\*\\MSI", L"Path", false},
    {L"SOFTWARE\\Microsoft\\JDK\\*\\*\\MSI", L"Path", false},
    {L"SOFTWARE\\Azul Systems\\Zulu\\*", L"InstallationPath", false},
    {L"SOFTWARE\\JavaSoft\\JRE\\*", L"JavaHome", true},
    {L"SOFTWARE\\JavaSoft\\Java Runtime Environment\\*", L"JavaHome", true},
    {L"SOFTWARE\\Eclipse Adoptium\\JRE\\*\\*\\MSI", L"Path", false},
    {L"SOFTWARE\\Eclipse Foundation\\JRE\\*\\*\\MSI", L"Path", false},
    {L"SOFTWARE\\AdoptOpenJDK\\JRE\\*\\*\\MSI", L"Path", false},
    {L"SOFTWARE\\BellSoft\\Liberica\\*", L"InstallationPath", false},
    {L"SOFTWARE\\Semeru\\JDK\\*\\openj9\\MSI", L"Path", false},
    {L"SOFTWARE\\Semeru\\JRE\\*\\openj9\\MSI", L"Path", false},
};

constexpr RegistryScope kRegistryScopes[] = {
    {RegistryHive::CurrentUser, RegistryView::Bits64},
    {RegistryHive::CurrentUser, RegistryView::Bits32},
    {RegistryHive::LocalMachine, RegistryView::Bits64},
    {RegistryHive::LocalMachine, RegistryView::Bits32},
};

std::wstring_view WithoutQuotes(std::wstring_view text) {
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') return text.substr(1, text.size() - 2);
    return text;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The digit runs of a version name, without leading zeros, compared as numbers of any length.
std::vector<std::wstring_view> Numbers(std::wstring_view name) {
    std::vector<std::wstring_view> numbers;
    for (std::size_t at = 0; at < name.size();) {
        if (name[at] < L'0' || name[at] > L'9') {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < name.size() && name[end] >= L'0' && name[end] <= L'9') ++end;
        std::wstring_view digits = name.substr(at, end - at);
        while (digits.size() > 1 && digits.front() == L'0') digits.remove_prefix(1);
        numbers.push_back(digits);
        at = end;
    }
    return numbers;
}

bool IsLargerNumber(std::wstring_view a, std::wstring_view b) {
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

class RegistryWalk {
public:
    explicit RegistryWalk(RegistryReader& reader) : registry(reader) {}

    void Visit(RegistryScope scope, const RegistryLayout& layout) {
        Expand(scope, layout, L"", layout.Pattern, L"");
    }

    std::vector<RegistryJava> TakeJavas() { return std::move(javas); }

private:
    // `versionName` is the name of the first subkey a "*" stood for: the version the key is for.
    void Expand(RegistryScope scope, const RegistryLayout& layout, const std::wstring& key, std::wstring_view rest,
                const std::wstring& versionName) {
        if (rest.empty()) {
            if (const auto folder = registry.RegistryString(scope, key, std::wstring(layout.FolderValue))) {
                Add(WithoutQuotes(*folder), versionName);
            }
            return;
        }
        const std::size_t end = rest.find(L'\\');
        const std::wstring_view segment = rest.substr(0, end);
        const std::wstring_view after = end == std::wstring_view::npos ? L"" : rest.substr(end + 1);
        const auto under = [&](std::wstring_view name) { return key.empty() ? std::wstring(name) : key + L'\\' + std::wstring(name); };
        if (segment != L"*") {
            Expand(scope, layout, under(segment), after, versionName);
            return;
        }
        std::vector<std::wstring> subkeys = registry.RegistrySubkeys(scope, key);
        std::sort(subkeys.begin(), subkeys.end(), [](const std::wstring& a, const std::wstring& b) {
            return IsNewerVersionName(a, b);
        });
        if (layout.CurrentVersionFirst) {
            if (const auto current = registry.RegistryString(scope, key, L"CurrentVersion")) {
                const auto named = std::find_if(subkeys.begin(), subkeys.end(), [&](const std::wstring& name) {
                    return EqualIgnoringAsciiCase(name, *current);
                });
                if (named != subkeys.end()) std::rotate(subkeys.begin(), named, named + 1);
            }
        }
        for (const std::wstring& subkey : subkeys) {
            Expand(scope, layout, under(subkey), after, versionName.empty() ? subkey : versionName);
        }
    }

    void Add(std::wstring_view folder, const std::wstring& versionName) {
        if (!IsAbsoluteFolder(folder)) return;
        while (folder.size() > 3 && IsSeparator(folder.back())) folder.remove_suffix(1);
        const bool known = std::any_of(javas.begin(), javas.end(), [&](const RegistryJava& java) {
            return EqualIgnoringAsciiCase(java.Home, folder);
        });
        if (!known) javas.push_back({std::wstring(folder), versionName});
    }

    RegistryReader& registry;
    std::vector<RegistryJava> javas;
};

}  // namespace

bool IsAbsoluteFolder(std::wstring_view folder) {
    const bool driveRoot = folder.size() >= 3 && IsAsciiLetter(folder[0]) && folder[1] == L':' && IsSeparator(folder[2]);
    return driveRoot || (folder.size() >= 3 && IsSeparator(folder[0]) && IsSeparator(folder[1]));
}

std::vector<std::wstring> AbsolutePathFolders(std::wstring_view pathValue) {
    std::vector<std::wstring> folders;
    while (!pathValue.empty()) {
        const std::size_t end = pathValue.find(L';');
        const std::wstring_view entry = WithoutQuotes(pathValue.substr(0, end));
        if (IsAbsoluteFolder(entry)) folders.emplace_back(entry);
        pathValue = end == std::wstring_view::npos ? L"" : pathValue.substr(end + 1);
    }
    return folders;
}

std::wstring PathIn(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    if (path.empty() || !IsSeparator(path.back())) path += L'\\';
    return path += name;
}

std::wstring JavaProgramIn(std::wstring_view folder) { return PathIn(folder, L"java.exe"); }

std::vector<std::wstring> JavaProgramCandidates(std::wstring_view pathValue, std::wstring_view javaHome) {
    std::vector<std::wstring> candidates;
    for (const std::wstring& folder : AbsolutePathFolders(pathValue)) candidates.push_back(JavaProgramIn(folder));
    javaHome = WithoutQuotes(javaHome);
    if (IsAbsoluteFolder(javaHome)) candidates.push_back(JavaProgramIn(PathIn(javaHome, L"bin")));
    return candidates;
}

std::vector<RegistryJava> RegistryJavas(RegistryReader& registry) {
    RegistryWalk walk(registry);
    for (const RegistryLayout& layout : kRegistryLayouts) {
        for (const RegistryScope scope : kRegistryScopes) walk.Visit(scope, layout);
    }
    return walk.TakeJavas();
}

bool IsNewerVersionName(std::wstring_view a, std::wstring_view b) {
    const std::vector<std::wstring_view> numbersA = Numbers(a);
    const std::vector<std::wstring_view> numbersB = Numbers(b);
    for (std::size_t i = 0; i < numbersA.size() && i < numbersB.size(); ++i) {
        if (numbersA[i] != numbersB[i]) return IsLargerNumber(numbersA[i], numbersB[i]);
    }
    if (numbersA.size() != numbersB.size()) return numbersA.size() > numbersB.size();
    return a > b;  // the same numbers: any fixed order will do
}

}  // namespace classdrop
