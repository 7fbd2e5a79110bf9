#include "real_jvm.h"

#include "file_system.h"

#include <gtest/gtest.h>

#include <vector>

namespace classdrop::e2e {

using test_support::ConsoleScreen;
using test_support::MakeFolderTree;
using test_support::RunningExeFolder;

std::wstring JavaFixture(const std::wstring& name) {
    return RunningExeFolder() + L"\\e2e-java\\" + name;
}

std::wstring BridgeFolder() {
    return RunningExeFolder() + L"\\java-bridge";
}

void CopyTo(const std::wstring& from, const std::wstring& to) {
    MakeFolderTree(to.substr(0, to.rfind(L'\\') + 1));
    ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << "cannot copy " << Utf8(from) << " to " << Utf8(to);
}

LaunchOptions WithBridgeOnPath() {
    return LaunchOptions{.Environment = {{L"PATH", BridgeFolder() + L";" + kPathWithoutJava},
        {L"JAVA_HOME", std::nullopt}, {L"CLASSPATH", std::nullopt}}};
}

const ConsoleScreen& PausedConsole(LauncherSession& session) {
    EXPECT_NO_FATAL_FAILURE(ExpectPaused(session));
    return session.LastScreen();
}

}  // namespace classdrop::e2e
