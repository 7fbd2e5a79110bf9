#include "java_launch.h"

#include "ascii_text.h"

namespace classdrop {
namespace {

std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring_view> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::wstring_view::npos; end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::wstring Dotted(std::wstring_view binaryName) {
    std::wstring name(binaryName);
    for (wchar_t& c : name) c = c == L'/' ? L'.' : c;
    return name;
}

// The folder that holds the package's first folder, when the folders that end `directory` are
// the package's names; nothing otherwise.
std::optional<std::wstring> PackageRoot(std::wstring_view directory, const std::vector<std::wstring_view>& packages) {
    std::wstring_view root = directory;
    for (auto name = packages.rbegin(); name != packages.rend(); ++name) {
        const std::size_t slash = root.rfind(L'\\');
        if (slash == std::wstring_view::npos || !EqualIgnoringAsciiCase(root.substr(slash + 1), *name)) {
            return std::nullopt;
        }
        root = root.substr(0, slash);
    }
    return std::wstring(root);
}

}  // namespace

DroppedFileKind KindOfDroppedFile(std::wstring_view path) {
    if (EndsWithIgnoringAsciiCase(path, L".class")) return DroppedFileKind::ClassFile;
    if (EndsWithIgnoringAsciiCase(path, L".jar")) return DroppedFileKind::Jar;
    if (EndsWithIgnoringAsciiCase(path, L".java")) return DroppedFileKind::JavaSource;
    return DroppedFileKind::Other;
}

JavaLaunch PlanJavaLaunch(const LaunchTarget& target, DroppedFileKind kind, std::wstring_view binaryName) {
    switch (kind) {
        case DroppedFileKind::Jar: return {target.Directory, JavaCommand::RunJar, target.ClassName, L""};
        case DroppedFileKind::JavaSource: return {target.Directory, JavaCommand::RunSourceFile, target.ClassName, L""};
        case DroppedFileKind::Other: return {target.Directory, JavaCommand::RunClass, target.ClassName, L""};
        case DroppedFileKind::ClassFile: break;
    }
    std::vector<std::wstring_view> names = Split(binaryName, L'/');
    names.pop_back();  // the class's own name; what is left are its packages
    if (names.empty()) return {target.Directory, JavaCommand::RunClass, target.ClassName, L""};
    if (std::optional<std::wstring> root = PackageRoot(target.Directory, names)) {
        return {*root, JavaCommand::RunClass, Dotted(binaryName), L""};
    }
    return {target.Directory, JavaCommand::RunClass, target.ClassName, Dotted(binaryName)};
}

}  // namespace classdrop
