// What java is asked to run, and in which folder, for each kind of dropped file.
#pragma once

#include <string>
#include <string_view>

#include "dropped_path.h"
#include "java_choice.h"

namespace classdrop {

enum class DroppedFileKind {
    ClassFile,   // .class: run the class it declares
    Jar,         // .jar: java -jar
    JavaSource,  // .java: the JDK's single-file source launcher
    Other,       // anything else: its name goes to java unchanged
};

// By extension, compared without regard to ASCII case.
DroppedFileKind KindOfDroppedFile(std::wstring_view path);

enum class JavaCommand {
    RunClass,       // java <class name>
    RunJar,         // java -jar <file name>
    RunSourceFile,  // java <file name>
};

struct JavaLaunch {
    std::wstring Folder;        // the folder java runs in
    JavaCommand Command = JavaCommand::RunClass;
    std::wstring Target;        // the class name (with dots for a package) or the file's name
    std::wstring DeclaredName;  // set when a class's package does not match its folders
    std::wstring JavaProgram;   // java.exe by full path; empty when no Java was found
    std::wstring ClassPath;     // the CLASSPATH java gets; empty to leave the variable as it is
    JavaChoice Choice = {};     // what the file needs, and what the console says about the Java chosen
    bool operator==(const JavaLaunch&) const = default;
};

// Plans the launch of a dropped file. For a class file, binaryName is the name it declares
// ("com/example/Hello"): when the folders above the file match the package (compared without
// case), java runs in the package's root folder with the dotted name; otherwise in the file's own
// folder with the file's name, and DeclaredName says what the class calls itself.
JavaLaunch PlanJavaLaunch(const LaunchTarget& target, DroppedFileKind kind, std::wstring_view binaryName);

// The CLASSPATH java needs to find a class in its working folder. A CLASSPATH variable replaces
// java's default of the working folder, so a class would not be found unless the variable lists
// that folder: it gets "." in front, and what it lists stays available. Unset or empty, or for a
// jar or source file (java -jar ignores it), nothing needs to change.
std::wstring ClassPathFor(JavaCommand command, std::wstring_view classPathValue);

}  // namespace classdrop
