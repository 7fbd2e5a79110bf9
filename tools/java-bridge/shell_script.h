#pragma once

#include <string>
#include <string_view>
#include <vector>

// Everything the run script needs; all paths are Unix paths, all text UTF-8.
struct JavaRun {
    std::string Folder;                   // where java runs (the caller's current folder)
    std::string Java;                     // the host's java executable
    std::vector<std::string> Arguments;   // passed on unchanged
    std::string OutputFile;               // receives java's stdout and stderr
    std::string DoneFile;                 // receives java's exit code once it has finished
    std::string ClassPath;                // the CLASSPATH java gets, its entries as Unix paths; empty: none
};

// One word for sh: 'text', with each ' written as '\'' (nothing inside single quotes is special).
std::string SingleQuoted(std::string_view text);

// A POSIX sh script that runs java as described by `run`.
std::string RunScript(const JavaRun& run);
