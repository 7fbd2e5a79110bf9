// Paths longer than the classic limits. Windows opens a path of 260 characters or more only in its
// "\\?\" form, and creates a folder of 248 or more only so; cmd cannot make a folder of more than
// 258 characters its current folder at all, so such a folder is entered by its short (8.3) form,
// where its volume has one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace classdrop {

// The longest folder cmd can change to, and a process can be started in: MAX_PATH - 2 = 258
// characters without the trailing backslash. Microsoft's documentation of SetCurrentDirectory: "The
// final character before the null character must be a backslash ('\'). If you don't specify the
// backslash, then it will be added for you. Therefore, specify MAX_PATH-2 characters for the path
// unless you include the trailing backslash". cd /d, pushd and CreateProcessW's current folder all
// go through it.
inline constexpr std::size_t kLongestInterpreterFolder = 258;

// The form in which a full path reaches the file system whatever its length: "C:\x" as
// "\\?\C:\x", "\\server\share\x" as "\\?\UNC\server\share\x". A path of fewer than 260
// characters, a relative one, or one already in that form stays as it is.
std::wstring FileSystemPath(std::wstring_view fullPath);

// The form in which a folder to be created reaches CreateDirectoryW: as FileSystemPath, but in the
// "\\?\" form from 248 characters on. Microsoft's "Naming Files, Paths, and Namespaces": "When
// using an API to create a directory, the specified path cannot be so long that you cannot append
// an 8.3 file name (that is, the directory name cannot exceed MAX_PATH minus 12)."
std::wstring NewFolderPath(std::wstring_view fullPath);

// The ordinary form of a "\\?\" path ("\\?\C:\x" -> "C:\x", "\\?\UNC\server\share" ->
// "\\server\share"); any other path as it is. A "\\?\C:\" path names a drive, not a share.
std::wstring WithoutLongPathPrefix(std::wstring_view path);

// True when cmd can make the folder its current folder.
bool FitsTheInterpreter(std::wstring_view folder);

// True when a name in the path may be an 8.3 alias ("PROGRA~1", "HELLO~1.CLA"): one holds a "~".
// Such a path is read by its long form before anything is decided from its names.
bool MayHoldShortNames(std::wstring_view path);

}  // namespace classdrop
