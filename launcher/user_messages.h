// The texts of the launcher's error boxes.
#pragma once

#include <string>

#include "class_file.h"
#include "launcher_platform.h"

namespace classdrop {

std::wstring NoArgumentMessage();
std::wstring FileNotOpenedMessage(const std::wstring& path);
std::wstring NotAClassMessage(const std::wstring& path, ClassFileProblem problem);
std::wstring NoMainClassMessage(const std::wstring& path);
std::wstring ScriptNotWrittenMessage(const std::wstring& scriptPath, const SystemError& error);
std::wstring InterpreterNotStartedMessage(const std::wstring& interpreterPath, const SystemError& error);
std::wstring ScriptNotDeletedMessage(const std::wstring& scriptPath, const SystemError& error);

}  // namespace classdrop
