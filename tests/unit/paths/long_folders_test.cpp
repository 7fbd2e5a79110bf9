#include <gtest/gtest.h>

#include "folder_of_length.h"
#include "long_folders.h"

namespace classdrop {
namespace {

using testing_paths::FolderOfLength;

TEST(FileSystemPath, GivesLongPathsTheirLongForm) {
    const std::wstring long259 = FolderOfLength(259);
    const std::wstring long260 = FolderOfLength(260);
    const std::wstring share300 = L"\\\\server\\share" + FolderOfLength(300).substr(2);
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\Work\\Hello.class", L"C:\\Work\\Hello.class"},
        {long259, long259},
        {long260, L"\\\\?\\" + long260},
        {share300, L"\\\\?\\UNC\\server\\share" + share300.substr(14)},
        {L"\\\\?\\" + long260, L"\\\\?\\" + long260},  // already in that form
        {std::wstring(300, L'x'), std::wstring(300, L'x')},  // relative: nothing to anchor it
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "path of " << path.size() << " characters: " << path.substr(0, 20));
        EXPECT_EQ(FileSystemPath(path), expected);
    }
}

TEST(WithoutLongPathPrefix, GivesTheOrdinaryFormAndNeverTakesADriveForAShare) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"\\\\?\\C:\\Work\\Hello.class", L"C:\\Work\\Hello.class"},
        {L"\\\\?\\UNC\\server\\share\\Hello.class", L"\\\\server\\share\\Hello.class"},
        {L"\\\\?\\unc\\server\\share", L"\\\\server\\share"},
        {L"C:\\Work", L"C:\\Work"},
        {L"\\\\server\\share", L"\\\\server\\share"},
        {L"\\\\?\\", L""},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "path: " << path);
        EXPECT_EQ(WithoutLongPathPrefix(path), expected);
    }
}

}  // namespace
}  // namespace classdrop
