#pragma once

#include "environment_block.h"

#include <map>
#include <string>
#include <vector>

namespace classdrop::installer_tests {

using test_support::CaseInsensitiveLess;

// The files and folders under some folders at one moment, by full path; paths compare without
// regard to case, as Windows compares them.
class FileTree {
public:
    // Everything under each of `roots`, recursively, except the folders in `skipped` and what lies
    // in them. A folder that is a reparse point (a link) is listed but not entered.
    [[nodiscard]] static FileTree Read(const std::vector<std::wstring>& roots, const std::vector<std::wstring>& skipped);

    // Adds the file, and the folders above it that are not there yet.
    void AddFile(const std::wstring& path);
    void AddFolder(const std::wstring& path);

    // One line per path that is only in one of the two: "missing file ...", "unexpected folder ...".
    friend std::vector<std::wstring> Differences(const FileTree& expected, const FileTree& actual);

private:
    void AddMissingFolders(const std::wstring& path);

    std::map<std::wstring, bool, CaseInsensitiveLess> entries;   // path -> is a folder
};

}  // namespace classdrop::installer_tests
