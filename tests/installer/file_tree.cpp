#include "file_tree.h"

#include <windows.h>

#include <memory>

namespace classdrop::installer_tests {
namespace {

struct FindCloser {
    void operator()(HANDLE search) const noexcept { FindClose(search); }
};

bool SamePathOrUnder(const std::wstring& path, const std::wstring& folder) {
    std::wstring prefix = folder;
    while (!prefix.empty() && prefix.back() == L'\\') {
        prefix.pop_back();
    }
    return path.size() >= prefix.size()
        && CompareStringOrdinal(path.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
               static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL
        && (path.size() == prefix.size() || path[prefix.size()] == L'\\');
}

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    return folder.ends_with(L'\\') ? folder + name : folder + L'\\' + name;
}

}  // namespace

FileTree FileTree::Read(const std::vector<std::wstring>& roots, const std::vector<std::wstring>& skipped) {
    FileTree tree;
    std::vector<std::wstring> pending(roots.begin(), roots.end());
    while (!pending.empty()) {
        const std::wstring folder = std::move(pending.back());
        pending.pop_back();
        WIN32_FIND_DATAW found{};
        const HANDLE first = FindFirstFileW(Join(folder, L"*").c_str(), &found);
        if (first == INVALID_HANDLE_VALUE) {
            continue;   // missing or unreadable
        }
        const std::unique_ptr<void, FindCloser> search(first);
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = Join(folder, name);
            bool skip = false;
            for (const auto& excluded : skipped) {
                skip = skip || SamePathOrUnder(path, excluded);
            }
            if (skip) {
                continue;
            }
            const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            tree.entries[path] = isFolder;
            if (isFolder && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
                pending.push_back(path);
            }
        } while (FindNextFileW(search.get(), &found));
    }
    return tree;
}

void FileTree::AddMissingFolders(const std::wstring& path) {
    for (size_t separator = path.rfind(L'\\'); separator != std::wstring::npos && separator > 2;
         separator = path.rfind(L'\\', separator - 1)) {
        const std::wstring folder = path.substr(0, separator);
        if (entries.contains(folder)) {
            return;
        }
        entries[folder] = true;
    }
}

void FileTree::AddFile(const std::wstring& path) {
    AddMissingFolders(path);
    entries[path] = false;
}

void FileTree::AddFolder(const std::wstring& path) {
    AddMissingFolders(path);
    entries[path] = true;
}

std::vector<std::wstring> Differences(const FileTree& expected, const FileTree& actual) {
    std::vector<std::wstring> lines;
    const auto kind = [](bool isFolder) { return isFolder ? L" folder " : L" file "; };
    for (const auto& [path, isFolder] : expected.entries) {
        const auto found = actual.entries.find(path);
        if (found == actual.entries.end()) {
            lines.push_back(L"missing" + std::wstring(kind(isFolder)) + path);
        } else if (found->second != isFolder) {
            lines.push_back(path + L" is a" + kind(found->second) + L"rather than a" + kind(isFolder));
        }
    }
    for (const auto& [path, isFolder] : actual.entries) {
        if (!expected.entries.contains(path)) {
            lines.push_back(L"unexpected" + std::wstring(kind(isFolder)) + path);
        }
    }
    return lines;
}

}  // namespace classdrop::installer_tests
