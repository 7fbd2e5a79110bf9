// What a dropped file needs of the Java that runs it, and how that reads in the console.
#pragma once

#include <string>
#include <vector>

#include "class_file_version.h"

namespace classdrop {

// Java releases by their feature number: 8, 17, 21. The releases before 5 count as 1 to 4
// ("1.1" to "1.4"), which puts every release at its class-file major version minus 44.
using JavaRelease = unsigned;

enum class JavaNeed {
    AnyJava,         // nothing known: whatever Java is found first runs it, as java decides
    ReleaseOrLater,  // a class file of that release or an earlier one
    ExactRelease,    // compiled with that release's preview features: it runs on no other
    JdkOrLater,      // a source file: the single-file source launcher needs a JDK's compiler
};

struct JavaRequirement {
    JavaNeed Need = JavaNeed::AnyJava;
    JavaRelease Release = 0;
    // The modules the program uses that not every Java has ("javafx.controls", "java.xml.bind"),
    // sorted, each once.
    std::vector<std::wstring> Modules = {};
    bool operator==(const JavaRequirement&) const = default;
};

// 45 is Java 1.1, 52 is 8, and from 53 on the release is major - 44. From major 56 (Java 12) on,
// a minor version of 0xFFFF marks preview features: the class runs only on exactly that release.
// A version below 45 is no class file's: nothing is required, and java reports it.
JavaRequirement RequirementOfClassFile(ClassFileVersion version);

// The single-file source launcher came with Java 11 and needs the JDK's compiler.
JavaRequirement RequirementOfSourceFile();

// "1.4" for the releases before 5, else the number: "8", "21".
std::wstring ReleaseName(JavaRelease release);

}  // namespace classdrop
