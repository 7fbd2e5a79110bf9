#include <gtest/gtest.h>

#include "folder_of_length.h"
#include "interpreter_folder.h"

namespace classdrop {
namespace {

using testing_paths::FolderOfLength;

TEST(InterpreterStartFolder, IsJavasFolderWhereCmdCanUseIt) {
    const std::wstring windows = L"C:\\Windows";
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\My Classes", L"C:\\My Classes"},
        {L"C:\\", L"C:\\"},
        {FolderOfLength(257), FolderOfLength(257)},
        {FolderOfLength(258), FolderOfLength(258)},
        {FolderOfLength(259), windows},       // CreateProcessW and cmd cannot enter it
        {FolderOfLength(260), windows},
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
