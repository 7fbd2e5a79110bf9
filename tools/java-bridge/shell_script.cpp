#include "shell_script.h"

std::string SingleQuoted(std::string_view text) {
    std::string word = "'";
    for (const char c : text) {
        if (c == '\'') {
            word += "'\\''";
        } else {
            word += c;
        }
    }
    word += '\'';
    return word;
}

std::string RunScript(const JavaRun& run) {
    std::string command = SingleQuoted(run.Java);
    for (const std::string& argument : run.Arguments) {
        command += ' ';
        command += SingleQuoted(argument);
    }
    const std::string partialDone = run.DoneFile + ".part";

    std::string script = "# Written by ClassDrop's java bridge: runs the host's java for a Windows console.\n";
    // The bridge decodes the output as UTF-8; in the bare POSIX locale java would turn every
    // non-ASCII character into '?'.
    script += "[ -n \"${LC_ALL}${LC_CTYPE}${LANG}\" ] || { LC_CTYPE=C.UTF-8; export LC_CTYPE; }\n";
    // The caller's CLASSPATH, its Windows paths made Unix ones; without one java's default, ".".
    if (run.ClassPath.empty()) {
        script += "unset CLASSPATH\n";
    } else {
        script += "CLASSPATH=" + SingleQuoted(run.ClassPath) + "; export CLASSPATH\n";
    }
    // Nothing can be typed into java from the console, so it must not wait for input.
    script += "{ cd " + SingleQuoted(run.Folder) + " && " + command + "; } </dev/null >"
              + SingleQuoted(run.OutputFile) + " 2>&1\n";
    // Written beside and then renamed, so the bridge never reads a half-written code. Quietly:
    // a bridge that gave up waiting has removed the folder, and nobody reads sh's own messages.
    script += "status=$?\n";
    script += "{ echo \"$status\" >" + SingleQuoted(partialDone) + " && mv -f " + SingleQuoted(partialDone) + " "
              + SingleQuoted(run.DoneFile) + "; } 2>/dev/null\n";
    return script;
}
