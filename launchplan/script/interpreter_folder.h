// The folder cmd is started in.
#pragma once

#include <string>
#include <string_view>

namespace classdrop {

// The folder java will run in, so that cmd never inherits the launcher's own current folder: a
// share there makes cmd print a warning and fall back to the Windows folder. The Windows folder
// itself for a share (entered by pushd), for a folder cmd cannot use, and when no folder is given
// (java does not run).
std::wstring InterpreterStartFolder(std::wstring_view workingFolder, std::wstring_view windowsFolder);

}  // namespace classdrop
