// Long folders for the tests of the path limits.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace classdrop::testing_paths {

// A folder of `length` characters under C:\ (its parts at most 50 long, as a file system wants).
inline std::wstring FolderOfLength(std::size_t length) {
    std::wstring folder = L"C:";
    while (folder.size() < length) {
        folder += L'\\';
        folder.append(std::min<std::size_t>(50, length - folder.size()), L'x');
    }
    return folder;
}

}  // namespace classdrop::testing_paths
