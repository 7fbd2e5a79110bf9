#include "console_output_relay.h"
#include "environment_block.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // The shell-start tests attach to the launcher's consoles, which would end a console of our own.
    if (const auto exitCode = classdrop::test_support::RerunDetachedWhenOnConsole()) {
        return *exitCode;
    }
    // These tests install into the user's profile and clear ClassDrop's places in it first: only
    // in the Wine prefix that ctest gives them, never in someone's own.
    const std::wstring prefix = classdrop::test_support::EnvironmentVariable(L"WINEPREFIX");
    if (!prefix.ends_with(L"installer-wineprefix")) {
        std::printf("refusing to run outside the installer tests' own Wine prefix: run them with ctest\n");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
