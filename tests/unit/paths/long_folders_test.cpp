#include <gtest/gtest.h>

#include "interpreter_folder.h"
#include "dropped_path.h"
#include "long_folders.h"

namespace classdrop {
namespace {

// A folder of `length` characters under C:\ (its parts at most 50 long, as a file system wants).
std::wstring FolderOfLength(std::size_t length) {
    std::wstring folder = L"C:";
    while (folder.size() < length) {
        folder += L'\\';
        folder.append(std::min<std::size_t>(50, length - folder.size()), L'x');
    }
    return folder;
}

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

TEST(IsNetworkFolder, TellsAShareFromADriveInTheLongForm) {
    const std::pair<std::wstring, bool> cases[] = {
        {L"\\\\server\\share", true},
        {L"\\\\?\\UNC\\server\\share", true},
        {L"\\\\?\\C:\\Work", false},
        {L"C:\\Work", false},
    };
    for (const auto& [folder, network] : cases) {
        SCOPED_TRACE(testing::Message() << "folder: " << folder);
        EXPECT_EQ(IsNetworkFolder(folder), network);
    }
}

TEST(InterpreterStartFolder, IsJavasFolderWhereCmdCanUseIt) {
    const std::wstring windows = L"C:\\Windows";
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\My Classes", L"C:\\My Classes"},
        {L"C:\\", L"C:\\"},
        {FolderOfLength(259), FolderOfLength(259)},
        {FolderOfLength(260), windows},       // cmd cannot enter it
        {L"\\\\server\\share\\x", windows},   // cmd warns and falls back; pushd enters it
        {L"", windows},                       // java does not run
    };
    for (const auto& [folder, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "folder of " << folder.size() << " characters: " << folder.substr(0, 20));
        EXPECT_EQ(InterpreterStartFolder(folder, windows), expected);
    }
}

}  // namespace
}  // namespace classdrop
