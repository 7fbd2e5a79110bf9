#include "shell_association.h"

#include "registry_state.h"

namespace classdrop::installer_tests {
namespace {

constexpr std::wstring_view kUserClasses = L"HKCU\\Software\\Classes\\";
constexpr std::wstring_view kMachineClasses = L"HKLM\\Software\\Classes\\";

// A value of a key under the classes: the user's when it holds text, else the machine's.
std::wstring ClassesText(const std::wstring& key, const std::wstring& name) {
    const std::wstring user = ReadRegistryText(std::wstring(kUserClasses) + key, name);
    return user.empty() ? ReadRegistryText(std::wstring(kMachineClasses) + key, name) : user;
}

}  // namespace

std::wstring DefaultProgId(std::wstring_view extension) {
    const std::wstring choice = ReadRegistryText(
        L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + std::wstring(extension)
            + L"\\UserChoice",
        L"ProgId");
    return choice.empty() ? ClassesText(std::wstring(extension), L"") : choice;
}

std::wstring OpenCommand(const std::wstring& progId) {
    if (progId.empty()) {
        return {};
    }
    const std::wstring verb = ClassesText(progId + L"\\shell", L"");
    return ClassesText(progId + L"\\shell\\" + (verb.empty() ? L"open" : verb) + L"\\command", L"");
}

std::wstring DoubleClickCommand(std::wstring_view extension) {
    return OpenCommand(DefaultProgId(extension));
}

std::vector<std::wstring> OpenWithProgIds(std::wstring_view extension) {
    std::vector<std::wstring> progIds;
    for (const auto classes : {kUserClasses, kMachineClasses}) {
        const std::wstring key = std::wstring(classes) + std::wstring(extension) + L"\\OpenWithProgids";
        const auto names = RegistryState::Read({key}, {}).ValueNames(key);
        progIds.insert(progIds.end(), names.begin(), names.end());
    }
    return progIds;
}

std::wstring CommandForFile(std::wstring registered, const std::wstring& file) {
    const size_t placeholder = registered.find(L"%1");
    if (placeholder != std::wstring::npos) {
        registered.replace(placeholder, 2, file);
    }
    return registered;
}

}  // namespace classdrop::installer_tests
