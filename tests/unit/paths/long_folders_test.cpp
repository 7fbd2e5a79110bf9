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

// CreateDirectoryW leaves room for an 8.3 name: from 248 characters on, only the long form works.
TEST(NewFolderPath, GivesFoldersOf248CharactersOrMoreTheirLongForm) {
    const std::wstring share248 = L"\\\\server\\share" + FolderOfLength(248 - 12).substr(2);
    const std::pair<std::wstring, std::wstring> cases[] = {
        {FolderOfLength(247), FolderOfLength(247)},
        {FolderOfLength(248), L"\\\\?\\" + FolderOfLength(248)},
        {FolderOfLength(249), L"\\\\?\\" + FolderOfLength(249)},
        {FolderOfLength(260), L"\\\\?\\" + FolderOfLength(260)},
        {share248, L"\\\\?\\UNC\\server\\share" + share248.substr(14)},
        {L"\\\\?\\" + FolderOfLength(248), L"\\\\?\\" + FolderOfLength(248)},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "folder of " << path.size() << " characters: " << path.substr(0, 20));
        EXPECT_EQ(NewFolderPath(path), expected);
    }
}

// SetCurrentDirectory takes MAX_PATH - 2 = 258 characters without the trailing backslash.
TEST(FitsTheInterpreter, TakesFoldersOfAtMost258Characters) {
    const std::pair<std::size_t, bool> cases[] = {{3, true}, {257, true}, {258, true}, {259, false}, {260, false}};
    for (const auto& [length, fits] : cases) {
        SCOPED_TRACE(testing::Message() << "folder of " << length << " characters");
        ASSERT_EQ(FolderOfLength(length).size(), length);
        EXPECT_EQ(FitsTheInterpreter(FolderOfLength(length)), fits);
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
