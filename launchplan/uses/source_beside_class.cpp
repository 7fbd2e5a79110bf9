#include "source_beside_class.h"

#include "ascii_text.h"
#include "java_lookup.h"

namespace classdrop {

bool RefusesSourceBesideItsClass(std::optional<JavaRelease> release) { return release == 11u; }

bool IsWorkingFolderEntry(std::wstring_view entry) {
    return entry.empty() || entry == L"." || entry == L".\\" || entry == L"./";
}

bool ClassPathHoldsWorkingFolder(std::wstring_view classPathValue) {
    if (classPathValue.empty()) return true;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(classPathValue.find(L';', start), classPathValue.size());
        const std::wstring_view entry = classPathValue.substr(start, end - start);
        if (IsWorkingFolderEntry(entry)) return true;
        if (end == classPathValue.size()) return false;
        start = end + 1;
    }
}

std::vector<std::wstring> ClassFilesOfSource(std::wstring_view fileName, const SourceFileFacts& source) {
    std::vector<std::wstring> names;
    if (!source.FirstTopLevelClass.empty()) names.push_back(source.FirstTopLevelClass + L".class");
    if (EndsWithIgnoringAsciiCase(fileName, L".java")) {
        std::wstring own = std::wstring(fileName.substr(0, fileName.size() - 5)) + L".class";
        if (names.empty() || !EqualIgnoringAsciiCase(names.front(), own)) names.push_back(std::move(own));
    }
    return names;
}

std::vector<std::wstring> ClashingClassFiles(std::wstring_view folder, std::wstring_view fileName,
                                             const SourceFileFacts& source, std::wstring_view classPathValue) {
    std::vector<std::wstring> paths;
    if (!ClassPathHoldsWorkingFolder(classPathValue)) return paths;
    for (const std::wstring& name : ClassFilesOfSource(fileName, source)) paths.push_back(PathIn(folder, name));
    return paths;
}

}  // namespace classdrop
