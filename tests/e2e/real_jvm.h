// What the tests that run the machine's real JVM (through the java.exe bridge) share: the Java
// programs the build made, and the bridge on PATH.
#pragma once

#include "launch_checks.h"

#include "console_driver.h"

#include <windows.h>

#include <string>

namespace classdrop::e2e {

// The class files, jar and source the build made with the machine's JDK (tests/e2e/java).
[[nodiscard]] std::wstring JavaFixture(const std::wstring& name);
[[nodiscard]] std::wstring BridgeFolder();

// Copies a file, making the folders it goes into.
void CopyTo(const std::wstring& from, const std::wstring& to);

// The bridge first on PATH, JAVA_HOME and CLASSPATH as a clean machine has them (unset).
[[nodiscard]] LaunchOptions WithBridgeOnPath();

// The console at the pause, for the checks; fails the test if there is no pause.
const test_support::ConsoleScreen& PausedConsole(LauncherSession& session);

}  // namespace classdrop::e2e
