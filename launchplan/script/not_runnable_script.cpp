#include "not_runnable_script.h"

#include "ascii_text.h"
#include "long_folders.h"

namespace classdrop {
namespace {

constexpr std::wstring_view kNameVariable = L"CLASSDROP_NAME";

}  // namespace

std::vector<std::wstring> ComposeNotRunnableScript(const NotRunnable& notRunnable) {
    const std::wstring name = L"\"%" + std::wstring(kNameVariable) + L"%\"";
    std::wstring why;
    switch (notRunnable.Reason) {
        case NotRunnableReason::NameOutsideCodePage:
            why = L"@echo This file was not run: Java cannot be given the name " + name +
                  L", because Java reads its command line in the system's ANSI code page, which has no place for "
                  L"some of its characters.";
            break;
        case NotRunnableReason::FolderTooLong:
            why = L"@echo This file was not run: the folder " + name +
                  L" is too long for the command interpreter (at most " + DecimalText(kLongestInterpreterFolder) +
                  L" characters), and it has no short (8.3) name.";
            break;
    }
    return {why, L"@echo(", L"@pause"};
}

std::vector<EnvironmentEntry> NotRunnableEnvironment(const NotRunnable& notRunnable) {
    return {{std::wstring(kNameVariable), notRunnable.Name}};
}

}  // namespace classdrop
