#include "java_launch.h"

#include "ascii_text.h"
#include "class_name_match.h"
#include "source_beside_class.h"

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

JavaLaunch Launch(std::wstring folder, JavaCommand command, std::wstring target, std::wstring declaredName = {}) {
    JavaLaunch launch;
    launch.Folder = std::move(folder);
    launch.Command = command;
    launch.Target = std::move(target);
    launch.DeclaredName = std::move(declaredName);
    return launch;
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
        case DroppedFileKind::Jar: return Launch(target.Directory, JavaCommand::RunJar, target.ClassName);
        case DroppedFileKind::JavaSource: return Launch(target.Directory, JavaCommand::RunSourceFile, target.ClassName);
        case DroppedFileKind::Other: return Launch(target.Directory, JavaCommand::RunClass, target.ClassName);
        case DroppedFileKind::ClassFile: break;
    }
    std::vector<std::wstring_view> names = Split(binaryName, L'/');
    names.pop_back();  // the class's own name; what is left are its packages
    if (names.empty()) return Launch(target.Directory, JavaCommand::RunClass, target.ClassName);
    if (std::optional<std::wstring> root = PackageRoot(target.Directory, names)) {
        return Launch(*root, JavaCommand::RunClass, DottedClassName(binaryName));
    }
    return Launch(target.Directory, JavaCommand::RunClass, target.ClassName, DottedClassName(binaryName));
}

std::wstring ClassPathFor(JavaCommand command, std::wstring_view classPathValue, const std::vector<JarOnClassPath>& jars,
                          std::wstring_view folderOffWith) {
    if (command == JavaCommand::RunJar) return {};
    const bool folderOff = command == JavaCommand::RunSourceFile && !folderOffWith.empty();
    std::vector<std::wstring_view> entries;
    if (command == JavaCommand::RunClass) {
        if (classPathValue.empty() && jars.empty()) return {};
        entries.push_back(L".");
    } else if (classPathValue.empty() && !folderOff && !jars.empty()) {
        entries.push_back(L".");  // java's own default, which the variable would otherwise replace
    }
    for (const JarOnClassPath& jar : jars) entries.push_back(jar.Path);
    if (!classPathValue.empty()) {
        for (std::wstring_view entry : Split(classPathValue, L';')) {
            if (!folderOff || !IsWorkingFolderEntry(entry)) entries.push_back(entry);
        }
    }
    if (folderOff && entries.empty()) entries.push_back(folderOffWith);
    std::wstring classPath;
    for (std::size_t i = 0; i < entries.size(); ++i) classPath += (i == 0 ? L"" : L";") + std::wstring(entries[i]);
    if (command == JavaCommand::RunSourceFile && classPath == classPathValue) return {};
    return classPath;
}

}  // namespace classdrop
