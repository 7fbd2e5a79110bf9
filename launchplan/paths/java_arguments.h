// What java reads specially in its arguments: "@name" is a file of further arguments (even right
// after -jar), and "-..." an option.
#pragma once

#include <string>
#include <string_view>

namespace classdrop {

// A file's name as an argument java takes for that file: a name starting with "-" or "@" gets
// ".\" in front ("@x.jar" -> ".\@x.jar"), which names the same file in the current folder.
std::wstring FileArgumentForJava(std::wstring_view fileName);

}  // namespace classdrop
