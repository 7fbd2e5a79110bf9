#include "class_name_match.h"

#include "ascii_text.h"
#include "dropped_path.h"

namespace classdrop {
namespace {

std::wstring_view SimpleName(std::wstring_view binaryName) {
    const std::size_t slash = binaryName.rfind(L'/');
    return slash == std::wstring_view::npos ? binaryName : binaryName.substr(slash + 1);
}

bool StartsLikeAnOption(std::wstring_view name) {
    return !name.empty() && (name.front() == L'-' || name.front() == L'@');
}

// A name Windows can give a file or folder. (Reserved device names are left to the file system:
// writing the copy then fails with the system's own words.)
bool IsWindowsFileName(std::wstring_view name) {
    if (name.empty() || name == L"." || name == L".." || name.back() == L'.' || name.back() == L' ') return false;
    for (wchar_t c : name) {
        if (c < 0x20 || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos) return false;
    }
    return true;
}

}  // namespace

bool FileNameMatchesClass(std::wstring_view fileName, std::wstring_view binaryName) {
    return EqualIgnoringAsciiCase(fileName, SimpleName(binaryName));
}

bool IsRunnableClassName(std::wstring_view binaryName) {
    if (!IsSafeForScript(binaryName) || StartsLikeAnOption(binaryName) || StartsLikeAnOption(SimpleName(binaryName))) {
        return false;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = binaryName.find(L'/', start);
        if (!IsWindowsFileName(binaryName.substr(start, end - start))) return false;
        if (end == std::wstring_view::npos) return true;
        start = end + 1;
    }
}

std::wstring DottedClassName(std::wstring_view binaryName) {
    std::wstring name(binaryName);
    for (wchar_t& c : name) c = c == L'/' ? L'.' : c;
    return name;
}

PrivateCopyPlan PlanPrivateCopy(std::wstring_view privateFolder, std::wstring_view binaryName) {
    PrivateCopyPlan plan;
    std::wstring path(privateFolder);
    plan.Folders.push_back(path);
    for (std::size_t start = 0;;) {
        const std::size_t end = binaryName.find(L'/', start);
        path += L'\\';
        path += binaryName.substr(start, end - start);
        if (end == std::wstring_view::npos) break;
        plan.Folders.push_back(path);
        start = end + 1;
    }
    plan.CopyPath = path + L".class";
    return plan;
}

std::wstring ClassPathWithPrivateCopy(std::wstring_view privateFolder, std::wstring_view plannedClassPath) {
    return std::wstring(privateFolder) + L';' + std::wstring(plannedClassPath.empty() ? L"." : plannedClassPath);
}

}  // namespace classdrop
