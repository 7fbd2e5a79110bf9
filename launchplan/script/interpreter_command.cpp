#include "interpreter_command.h"

namespace classdrop {

std::wstring InterpreterPath(std::wstring_view windowsFolder, bool runsUnderWow64) {
    std::wstring path(windowsFolder);
    if (!path.ends_with(L'\\')) path += L'\\';
    path += runsUnderWow64 ? L"Sysnative\\cmd.exe" : L"System32\\cmd.exe";
    return path;
}

std::wstring InterpreterCommandLine(std::wstring_view interpreterPath, std::wstring_view scriptPath) {
    return L"\"" + std::wstring(interpreterPath) + L"\" /D /E:ON /S /V:OFF /K \"\"" + std::wstring(scriptPath) +
           L"\"\"";
}

}  // namespace classdrop
