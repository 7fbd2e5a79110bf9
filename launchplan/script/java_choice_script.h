// The script's lines about the choice of Java: the note when the Java found first is passed
// over, the lines CLASSDROP_DEBUG asks for, and the explanation when no Java found can run the
// file. Like the rest of the script they are fixed ASCII text and numbers: each Java's folder
// reaches cmd only through a variable of its own, CLASSDROP_HOME_<n>, expanded inside quotes.
#pragma once

#include <string>
#include <vector>

#include "environment_entry.h"
#include "java_launch.h"

namespace classdrop {

// The lines before the command: the choice, when it is to be shown, then the note when the Java
// that runs is not the first one found. None in the common case.
std::vector<std::wstring> JavaChoiceLines(const JavaLaunch& launch);

// The whole script when every Java found is known not to run the file: what it needs, each Java
// found with its release and folder, how to get one that runs it, and the pause.
std::vector<std::wstring> NoFittingJavaScript(const JavaLaunch& launch);

// CLASSDROP_HOME_1, _2, ...: the folders of the Javas the lines name.
std::vector<EnvironmentEntry> JavaChoiceEnvironment(const JavaLaunch& launch);

}  // namespace classdrop
