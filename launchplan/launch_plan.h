// The launch plan: everything ClassDrop decides, as pure functions on wide strings.
// Nothing here calls the platform; the launcher gathers the inputs (command line, TEMP, process
// id, Windows folder, the files' bytes) and carries the results out.
//
// The road of one dropped file through the plan, and where each step is declared:
//   the command line's text and the path in it         paths/argument_text.h
//   the file's folder and name (LaunchTarget)          paths/dropped_path.h
//   what java runs, in which folder, with which Java   java_launch.h
//   the script's name in TEMP                          script/script_name.h
//   the script's lines, variables and bytes            script/launch_script.h
//   the command line that starts cmd on it             script/interpreter_command.h
// The folders hold the concerns these steps use, each using only those listed before it:
// paths, classfile, javas, jars, then the plan of one file here, then script.
#pragma once

#include "argument_text.h"
#include "dropped_path.h"
#include "interpreter_command.h"
#include "java_launch.h"
#include "launch_script.h"
#include "script_name.h"
