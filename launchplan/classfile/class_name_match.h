// Whether java, given the name a class file declares, finds that very file; and when it would not
// (a browser's "Greeter (1).class"), the plan of a private copy under the class's own name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace classdrop {

// True when the file's name (without ".class") is the class's simple name, without regard to
// ASCII case: Windows finds "hello.class" for the class Hello, but "Hello (1).class" for no class.
bool FileNameMatchesClass(std::wstring_view fileName, std::wstring_view binaryName);

// False for a declared name that cannot be run from a folder on Windows, or not without being
// taken for something else: one that could break the script's quoting, whose name or simple name
// starts with "-" or "@" (java would read it as an option or an argument file), or one of whose
// parts is no Windows file name (empty, "." or "..", a character such as \ : * ? < > |, or a
// blank or dot at its end).
bool IsRunnableClassName(std::wstring_view binaryName);

// The dotted name java gets for a binary name ("com/example/Hello" -> "com.example.Hello").
std::wstring DottedClassName(std::wstring_view binaryName);

// Where the private copy of a class goes: the folders to make under the private folder, in order
// (the private folder first), and the copy's path, named after the class with its package folders.
struct PrivateCopyPlan {
    std::vector<std::wstring> Folders;
    std::wstring CopyPath;
    bool operator==(const PrivateCopyPlan&) const = default;
};
PrivateCopyPlan PlanPrivateCopy(std::wstring_view privateFolder, std::wstring_view binaryName);

// The CLASSPATH that runs the private copy: the private folder first, so that its class wins over
// one of the same name beside the dropped file; then the class path java would have had (see
// ClassPathFor; empty means "."), so that the classes beside it are found.
std::wstring ClassPathWithPrivateCopy(std::wstring_view privateFolder, std::wstring_view plannedClassPath);

}  // namespace classdrop
