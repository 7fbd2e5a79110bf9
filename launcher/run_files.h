// The files one launch needs in the script's folder, which others may share: the script, and,
// when the dropped class runs from a private copy, the private folder that holds the copy. All
// are made as new under a name no one can predict, and all go again, on every path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "java_launch.h"
#include "source_file_facts.h"
#include "launcher_platform.h"

namespace classdrop {

// A dropped class as it was read: the name it declares and its bytes, for a private copy or jar.
struct DroppedClass {
    std::wstring BinaryName;
    std::vector<std::uint8_t> Bytes;
};

struct PlannedLaunch {
    JavaLaunch Launch;
    DroppedFileKind Kind = DroppedFileKind::Other;
    std::wstring FullPath;              // the dropped file
    std::optional<DroppedClass> Class;  // set for a class file
    // The class's file has another name than the class ("Greeter (1).class" declaring
    // com.example.Greeter): java would not find it, or an older class of that name instead. It
    // runs from a copy named after its class.
    bool RunsFromCopy = false;
    std::optional<SourceFileFacts> Source = {};  // set for a source file that could be read
};

// Where the scripts go and what names them.
struct ScriptPlace {
    std::wstring Temp;         // the TEMP value
    std::wstring SystemTemp;   // for when it is empty
    std::uint32_t ProcessId = 0;
    std::wstring WindowsFolder;
};

// What a launch made, to be removed again.
struct RunFiles {
    std::wstring Script;
    std::vector<std::wstring> Folders;  // the private folder and the folders in it, outermost first
    std::vector<std::wstring> Files;    // in the private folder
};

struct PreparedRun {
    RunFiles Files;
    std::vector<EnvironmentEntry> Environment;  // for the interpreter
    std::wstring StartFolder;                   // where the interpreter starts
    bool Runs = true;                           // false: the console says why java cannot run
};

struct RunFilesFailure {
    std::wstring Path;  // what could not be made
    SystemError Error;
};

// Makes the launch's files. On a failure, what it had made is gone again.
std::variant<PreparedRun, RunFilesFailure> PrepareRun(LauncherPlatform& platform, const PlannedLaunch& planned,
                                                      const ScriptPlace& place);

// Removes the launch's files (the private ones first, then the script); the first failure, if any.
std::optional<RunFilesFailure> RemoveRunFiles(LauncherPlatform& platform, const RunFiles& files);

}  // namespace classdrop
