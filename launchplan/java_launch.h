// What java is asked to run, and in which folder, for each kind of dropped file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch_plan.h"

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
    bool operator==(const JavaLaunch&) const = default;
};

// Plans the launch of a dropped file. For a class file, binaryName is the name it declares
// ("com/example/Hello"): when the folders above the file match the package (compared without
// case), java runs in the package's root folder with the dotted name; otherwise in the file's own
// folder with the file's name, and DeclaredName says what the class calls itself.
JavaLaunch PlanJavaLaunch(const LaunchTarget& target, DroppedFileKind kind, std::wstring_view binaryName);

// The script's lines and variables for a planned launch (see ComposeLaunchScript for a target):
// fixed ASCII text whatever the names, with the values in the variables only. A class whose
// package does not match its folders gets a note in the console before java runs.
std::vector<std::wstring> ComposeLaunchScript(const JavaLaunch& launch);
std::vector<EnvironmentEntry> ScriptEnvironment(const JavaLaunch& launch);

}  // namespace classdrop
