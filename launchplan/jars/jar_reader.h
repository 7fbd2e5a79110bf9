// What a dropped jar needs: its manifest's main class, and that class's class-file version.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "class_file_version.h"
#include "java_requirement.h"
#include "random_access_file.h"

namespace classdrop {

enum class JarProblem {
    None,
    Unreadable,   // not a zip file this reader makes sense of: java -jar reports it
    NoMainClass,  // a readable jar without a manifest, or whose manifest names no main class
};

struct JarMainClass {
    JarProblem Problem = JarProblem::None;
    std::string MainClass;  // UTF-8, as the manifest names it
    // Of the main class's own entry (in a multi-release jar, the base entry); nothing when the
    // entry is missing or cannot be read, and java then reports it.
    std::optional<ClassFileVersion> Version = {};
    // The main class's entry whole, for what the program uses; empty when it could not be read
    // whole within a bound no class reaches.
    std::vector<std::uint8_t> MainClassBytes = {};
    // The manifest names a JavaFX-Application-Class: the jar was packaged to run with JavaFX.
    bool JavaFxApplication = false;
    bool operator==(const JarMainClass&) const = default;
};

// Reads the end of the file, its central directory (twice, in pieces: for the manifest, then for
// the main class), the manifest and the main class's entry, nothing else;
// every count, size and offset is checked against the file.
JarMainClass ReadJarMainClass(RandomAccessFile& file);

// What running the jar needs: as its main class's version says, else any Java.
JavaRequirement RequirementOfJar(const JarMainClass& jar);

}  // namespace classdrop
