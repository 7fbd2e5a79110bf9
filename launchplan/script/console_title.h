// The title of the console a dropped file runs in.
#pragma once

#include <string>
#include <string_view>

namespace classdrop {

// The file's own name (the text after the last backslash of its full path) and the program's,
// "Hello.class - ClassDrop": several consoles of one drop can then be told apart in the taskbar.
// The title goes to Windows as the new console's title, never through cmd, so no character of the
// name is interpreted.
std::wstring ConsoleTitle(std::wstring_view fullPath);

}  // namespace classdrop
