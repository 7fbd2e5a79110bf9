#include <gtest/gtest.h>

#include "not_runnable_script.h"
#include "printers.h"

namespace classdrop {
namespace {

TEST(ComposeNotRunnableScript, SaysWhyAndPausesWithTheNameOnlyInAVariable) {
    const std::wstring nameLine =
        L"@echo This file was not run: Java cannot be given the name \"%CLASSDROP_NAME%\", because Java reads its "
        L"command line in the system's ANSI code page, which has no place for some of its characters.";
    const std::wstring folderLine =
        L"@echo This file was not run: the folder \"%CLASSDROP_NAME%\" is too long for the command interpreter (at "
        L"most 258 characters), and it has no short (8.3) name.";
    for (const NotRunnableReason reason : {NotRunnableReason::NameOutsideCodePage, NotRunnableReason::FolderTooLong}) {
        const bool name = reason == NotRunnableReason::NameOutsideCodePage;
        SCOPED_TRACE(name ? "a name" : "a folder");
        NotRunnable notRunnable;
        notRunnable.Reason = reason;
        notRunnable.Name = name ? L"\u0416\u0443\u043a & %PATH%" : L"C:\\" + std::wstring(300, L'x');
        const std::vector<std::wstring> expected = {name ? nameLine : folderLine, L"@echo(", L"@pause"};
        EXPECT_EQ(ComposeNotRunnableScript(notRunnable), expected);
        const std::vector<EnvironmentEntry> environment = {{L"CLASSDROP_NAME", notRunnable.Name}};
        EXPECT_EQ(NotRunnableEnvironment(notRunnable), environment);
    }
}

}  // namespace
}  // namespace classdrop
