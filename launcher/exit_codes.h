#pragma once

namespace classdrop {

// The launcher's exit codes, one for each way a run can end.
enum class ExitCode : int {
    Launched = 0,               // java ran on every file and every script was deleted
    NoArgument = 1,             // started without a file
    FileNotOpened = 2,          // the dropped path could not be opened for reading
    ScriptNotWritten = 3,       // the launch script could not be created or written
    InterpreterNotStarted = 4,  // cmd.exe could not be started
    ScriptNotDeleted = 5,       // the class ran, but the script could not be deleted afterwards
    NotAClass = 6,              // a .class file that is not a class file, or a module descriptor
    JavaNotFound = 7,           // no java.exe was found; the console said so and paused
    NoFittingJava = 8,          // every Java found is known not to run a file; the console said so and paused
    NotRun = 9,                 // java could not be given a name or folder as it is; the console said so and paused
    InternalFault = 10,         // the launcher itself failed (an uncaught exception)
};

}  // namespace classdrop
