// What java is asked to run, and in which folder, for each kind of dropped file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dropped_path.h"
#include "java_choice.h"
#include "program_uses.h"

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
    ProgramUses Uses = {};      // what the program uses beyond the JDK
    // The lib folder of an OpenJFX SDK, for a Java without JavaFX: java gets it as --module-path.
    std::wstring ModulePath = {};
    // java's --add-modules: the SDK's modules the program uses, or the Java EE and CORBA modules
    // that Java 9 and 10 hold but do not resolve for a program on the class path.
    std::vector<std::wstring> AddModules = {};
    bool SourceAsUtf8 = false;        // -Dfile.encoding=UTF-8: a UTF-8 source for a Java before 18
    // For a source: the class files of its own that would be on java's class path, where a Java
    // that refuses such a source would find them (source_beside_class.h); and, when only such a
    // Java can run it and one of them is there, the folder kept off the class path.
    std::vector<std::wstring> SourceClassFiles = {};
    bool FolderOffClassPath = false;
    std::optional<JavaRelease> JavaProgramRelease = {};  // the release of JavaProgram, when known
    bool operator==(const JavaLaunch&) const = default;
};

// Plans the launch of a dropped file. For a class file, binaryName is the name it declares
// ("com/example/Hello"): when the folders above the file match the package (compared without
// case), java runs in the package's root folder with the dotted name; otherwise in the file's own
// folder with the file's name, and DeclaredName says what the class calls itself.
JavaLaunch PlanJavaLaunch(const LaunchTarget& target, DroppedFileKind kind, std::wstring_view binaryName);

// The CLASSPATH java needs to find a class in its working folder, and the jars beside it that the
// program uses. A CLASSPATH variable replaces java's default of the working folder, so a class
// would not be found unless the variable lists that folder: it gets "." in front, then the jars,
// and what it lists stays available after them. Unset or empty, with no jars, or for a jar
// (java -jar ignores it), nothing needs to change: the result is empty. A source file gets the
// jars in front of what the variable lists (the working folder first when it is unset). With
// `folderOffWith` (see JavaLaunch::FolderOffClassPath), a source's class path leaves out the
// working folder, and is that entry (a folder that holds no classes) when nothing else is left:
// an empty class path would mean the working folder again.
std::wstring ClassPathFor(JavaCommand command, std::wstring_view classPathValue,
                          const std::vector<JarOnClassPath>& jars = {}, std::wstring_view folderOffWith = {});

}  // namespace classdrop
