// The script for a file that java cannot be asked to run soundly: the console says why, and
// pauses. Like the launch script it is fixed ASCII text, and the name it shows reaches cmd as a
// variable's value.
#pragma once

#include <string>
#include <vector>

#include "environment_entry.h"

namespace classdrop {

enum class NotRunnableReason {
    NameOutsideCodePage,  // java.exe would receive another name than the file's or the class's
    FolderTooLong,        // cmd cannot enter the folder java must run in, and it has no short form
};

struct NotRunnable {
    NotRunnableReason Reason = NotRunnableReason::NameOutsideCodePage;
    std::wstring Name;  // the name that cannot pass, or the folder
    bool operator==(const NotRunnable&) const = default;
};

std::vector<std::wstring> ComposeNotRunnableScript(const NotRunnable& notRunnable);
std::vector<EnvironmentEntry> NotRunnableEnvironment(const NotRunnable& notRunnable);

}  // namespace classdrop
