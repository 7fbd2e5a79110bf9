#include "user_messages.h"

#include "ascii_text.h"

namespace classdrop {
namespace {

// The boxes break lines at a lone carriage return.
constexpr wchar_t kLineBreak = L'\r';

std::wstring FailureMessage(std::wstring_view whatFailed, const std::wstring& path, const SystemError& error) {
    return std::wstring(whatFailed) + kLineBreak + path + kLineBreak + L"(error " +
           DecimalText(error.Code) + L": " + error.Text + L")";
}

}  // namespace

std::wstring NoArgumentMessage() { return L"Drop a .class file with a main(String[]) method to this icon."; }

std::wstring FileNotOpenedMessage(const std::wstring& path) {
    return L"The following file does not exist:" + std::wstring(1, kLineBreak) + path;
}

std::wstring NotAClassMessage(const std::wstring& path, ClassFileProblem problem) {
    const std::wstring_view what = problem == ClassFileProblem::ModuleDescriptor
                                       ? L"The following file describes a Java module, not a class to run:"
                                       : L"The following file is not a valid Java class file:";
    return std::wstring(what) + kLineBreak + path;
}

std::wstring NoMainClassMessage(const std::wstring& path) {
    return L"The following jar names no main class (Main-Class) in its manifest, so there is nothing to run:" +
           std::wstring(1, kLineBreak) + path;
}

std::wstring ScriptNotWrittenMessage(const std::wstring& scriptPath, const SystemError& error) {
    return FailureMessage(L"The launch script could not be written:", scriptPath, error);
}

std::wstring InterpreterNotStartedMessage(const std::wstring& interpreterPath, const SystemError& error) {
    return FailureMessage(L"The command interpreter could not be started:", interpreterPath, error);
}

std::wstring ScriptNotDeletedMessage(const std::wstring& scriptPath, const SystemError& error) {
    return FailureMessage(L"The launch script could not be deleted:", scriptPath, error);
}

}  // namespace classdrop
