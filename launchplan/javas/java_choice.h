// Choosing, among the Javas found, the one that runs a dropped file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "java_requirement.h"

namespace classdrop {

// Where a Java's release was read.
enum class ReleaseSource { Unknown, ReleaseFile, VersionBlock, RegistryKeyName, FolderName };

struct FoundJava {
    std::wstring Program;  // java.exe by full path, as found
    std::wstring Home;     // the installation's folder (a link's target's), shown to the user
    std::optional<JavaRelease> Release;
    ReleaseSource Source = ReleaseSource::Unknown;
    bool IsJdk = false;    // looked at only for source files
    // The names its release file's MODULES line lists; nothing when it has none (Java 8, or no
    // release file).
    std::optional<std::vector<std::wstring>> ListedModules = {};
    bool HasJfxrtJar = false;  // lib\ext\jfxrt.jar: JavaFX in a Java 8; looked at only for JavaFX programs
    bool operator==(const FoundJava&) const = default;
};

enum class JavaFit {
    Runs,          // known to run the file
    TooOld,        // its release is known and earlier than the file needs
    OtherRelease,  // preview features of another release
    NotAJdk,       // a runtime, for a source file
    LacksModule,   // known not to have a module the program uses
    Unknown,       // its release, or whether it has a module the program uses, is not known
};

JavaFit FitOf(const JavaRequirement& requirement, const FoundJava& java);

// Whether the Java has a module of the table of optional modules: true or false when it can be
// told, nothing when it cannot (or the name is not in the table).
std::optional<bool> HasModule(std::wstring_view module, const FoundJava& java);

// The modules the program uses that the Java is known not to have, in the requirement's order.
std::vector<std::wstring> ModulesLacking(const JavaRequirement& requirement, const FoundJava& java);

// In the order found: the first known to run the file; else the first whose release is unknown
// (java then decides, as it would without ClassDrop); nothing when every one is known not to.
std::optional<std::size_t> ChooseJava(const JavaRequirement& requirement, const std::vector<FoundJava>& javas);

// What the console says about the choice.
struct JavaChoice {
    JavaRequirement Requirement;
    // The Javas the console names, in the order found: every one found, when the first could not
    // run the file or the user asked to see the choice; none otherwise.
    std::vector<FoundJava> Javas;
    std::optional<std::size_t> Chosen;  // in Javas
    bool Shown = false;                 // the user asked to see the choice (CLASSDROP_DEBUG)
    bool JavaFxFromSdk = false;         // the Java chosen runs the file with an OpenJFX SDK's modules
    // A JDK 11 found earlier would refuse the source beside its own class file; a later JDK runs it.
    bool AvoidsSourceRefusal = false;
    bool operator==(const JavaChoice&) const = default;
};

}  // namespace classdrop
