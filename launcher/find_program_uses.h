// What the program of a dropped file uses beyond the JDK: the modules not every Java has, the jars
// beside it that hold its classes, and the classes found nowhere. Only what the file's own
// references lead to is read: a class that uses only the JDK reads no other file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "jar_reader.h"
#include "launcher_platform.h"
#include "program_uses.h"
#include "source_file_facts.h"

namespace classdrop {

// The most of the program's own class files read, and the most bytes of them: past either, the
// program runs as though nothing had been looked at.
inline constexpr std::size_t kMostProgramClasses = 4096;
inline constexpr std::uint64_t kMostProgramBytes = 8 * 1024 * 1024;
// The most jars beside the program whose names are read.
inline constexpr std::size_t kMostJarsBeside = 256;

// A class file: what `classBytes` refers to, then, for each class found as a file under `root`
// (its package root), what that class refers to in turn. Classes found nowhere are looked for in
// the jars of `root`, then of root\lib and root\libs.
ProgramUses FindClassUses(LauncherPlatform& platform, const std::wstring& root, const std::wstring& binaryName,
                          std::span<const std::uint8_t> classBytes);

// A source file in `folder`: its imports, looked for as above.
ProgramUses FindSourceUses(LauncherPlatform& platform, const std::wstring& folder, const SourceFileFacts& source);

// A jar: what its main class refers to (the jar's own classes are its business), and JavaFX when
// its manifest names a JavaFX application class.
ProgramUses FindJarUses(const JarMainClass& jar);

}  // namespace classdrop
