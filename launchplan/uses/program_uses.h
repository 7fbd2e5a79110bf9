// What a program uses beyond the JDK every Java has: the modules not every Java has, the jars
// beside it that hold its classes, and the classes found nowhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop {

struct JarOnClassPath {
    // As java gets it: relative to the folder java runs in ("algs4.jar", "lib\\driver.jar"), or,
    // for a name the ANSI code page cannot hold, the jar's short full path.
    std::wstring Path;
    std::wstring Provides;  // the first class the program uses that the jar holds, with dots
    bool operator==(const JarOnClassPath&) const = default;
};

struct ProgramUses {
    std::vector<std::wstring> Modules = {};  // the modules not every Java has, sorted, each once
    std::size_t ClassesRead = 0;        // the program's own class files read, the dropped one left out
    std::vector<JarOnClassPath> Jars = {};  // in class-path order
    std::vector<std::wstring> Missing = {};  // classes found nowhere, with dots, sorted
    // The program's classes went past what is read of them: nothing found is used, and the file
    // runs as though nothing had been looked at.
    bool PastBound = false;
    bool operator==(const ProgramUses&) const = default;
};

// Adds a module to a sorted list, once.
void AddModule(std::vector<std::wstring>& modules, std::wstring_view module);

}  // namespace classdrop
