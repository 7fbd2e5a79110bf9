// A dropped file's path: whether the script may name it, the folder it lies in and the name java
// is given, and the folder cmd changes to.
#pragma once

#include <string>
#include <string_view>

namespace classdrop {

// The folder a dropped file lies in and the class name to hand to java.
struct LaunchTarget {
    std::wstring Directory;  // text before the last backslash ("C:" for a file at a drive root)
    std::wstring ClassName;  // text after it, without a final ".class" in any case
    bool operator==(const LaunchTarget&) const = default;
};

// False for text that could break out of the script's quoting (a double quote or a control
// character). No Windows file name holds one, so such a path never names a class file.
bool IsSafeForScript(std::wstring_view text);

// Splits a path at its last backslash after removing a final ".class" (compared without case).
// A path with no backslash gives an empty Directory and the whole text as ClassName.
LaunchTarget SplitClassPath(std::wstring_view path);

// The folder cmd changes to: a bare drive ("C:") becomes its root ("C:\"), because "cd /d C:"
// would only return to that drive's current folder.
std::wstring WorkingFolder(std::wstring_view directory);

// True for a UNC folder (\\server\share\...), which cmd cannot use as its current folder
// without mapping a drive through pushd.
bool IsNetworkFolder(std::wstring_view folder);

}  // namespace classdrop
