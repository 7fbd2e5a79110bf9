// A source file beside its own compiled class: JDK 11's source launcher loads the source's class
// through the class path first, finds the compiled one, and stops with "error: class found on
// application class path". From JDK 12 on, the launcher takes the classes of the source first
// (its MemoryClassLoader inverts the parent-first order), and no update of 11 changed it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "java_requirement.h"
#include "source_file_facts.h"

namespace classdrop {

// Only a Java known to be 11 refuses; 10 and earlier have no source launcher at all.
bool RefusesSourceBesideItsClass(std::optional<JavaRelease> release);

// An entry of a class path that names the working folder: ".", ".\" or "./", or an empty one,
// which java reads as the working folder too.
bool IsWorkingFolderEntry(std::wstring_view entry);

// Whether java's class path holds the working folder: CLASSPATH unset or empty (java's default
// is the working folder), or naming it as ".", ".\" or an empty entry.
bool ClassPathHoldsWorkingFolder(std::wstring_view classPathValue);

// The class files that would clash with a source named `fileName` ("Hello.java"): the file of
// its first top-level class, and the one named after the file itself.
std::vector<std::wstring> ClassFilesOfSource(std::wstring_view fileName, const SourceFileFacts& source);

// Those files by full path in the source's `folder`, when java's class path holds the folder;
// none otherwise.
std::vector<std::wstring> ClashingClassFiles(std::wstring_view folder, std::wstring_view fileName,
                                             const SourceFileFacts& source, std::wstring_view classPathValue);

}  // namespace classdrop
