// Finding the Javas on the machine, in order, and telling which release each one is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "java_choice.h"
#include "launcher_platform.h"

namespace classdrop {

// Looks in this order: the folders of PATH (never the current folder), JAVA_HOME's bin folder,
// the installations the registry names, then the folders where installers and tools put JDKs
// (java_places.h). A java.exe that is a symbolic link is judged by its target; one whose target is
// gone is passed over; each installation is named once. Each place is looked at only when the
// ones before it are not enough: finding the first Java costs what it always did, plus reading
// its release file.
class JavaFinder {
public:
    // With `jdkFacts`, each Java is also checked for being a JDK (for source files); with
    // `javaFxFacts`, a Java 8 for the jfxrt.jar that brings it JavaFX (for JavaFX programs).
    JavaFinder(LauncherPlatform& platform, bool jdkFacts, bool javaFxFacts = false);

    // The first Java found, with its release; nothing when there is no Java at all.
    std::optional<FoundJava> First();
    // Every Java found, in order.
    const std::vector<FoundJava>& All();

private:
    struct Candidate {
        std::wstring Program;
        std::wstring VersionName;  // of its registry key, when the registry named it
    };

    bool FindNext();
    bool LoadNextPlaces();
    bool Add(const Candidate& candidate);
    FoundJava Described(const Candidate& candidate, const std::wstring& target);

    LauncherPlatform& platform;
    bool jdkFacts;
    bool javaFxFacts;
    std::vector<Candidate> candidates;
    std::size_t nextCandidate = 0;
    int placesLoaded = 0;
    std::vector<std::wstring> targets;  // of the Javas found, to name each installation once
    std::vector<FoundJava> found;
};

}  // namespace classdrop
