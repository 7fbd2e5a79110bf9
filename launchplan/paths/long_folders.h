// Paths longer than the classic limit of 260 characters. Windows opens them in their "\\?\" form;
// cmd cannot make a folder of more than 259 characters its current folder at all, so such a
// folder is entered by its short (8.3) form, where its volume has one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace classdrop {

// The longest folder cmd can change to (MAX_PATH less the terminating null).
inline constexpr std::size_t kLongestInterpreterFolder = 259;

// The form in which a full path reaches the file system whatever its length: "C:\x" as
// "\\?\C:\x", "\\server\share\x" as "\\?\UNC\server\share\x". A path of fewer than 260
// characters, a relative one, or one already in that form stays as it is.
std::wstring FileSystemPath(std::wstring_view fullPath);

// The ordinary form of a "\\?\" path ("\\?\C:\x" -> "C:\x", "\\?\UNC\server\share" ->
// "\\server\share"); any other path as it is. A "\\?\C:\" path names a drive, not a share.
std::wstring WithoutLongPathPrefix(std::wstring_view path);

// True when cmd can make the folder its current folder.
bool FitsTheInterpreter(std::wstring_view folder);

}  // namespace classdrop
