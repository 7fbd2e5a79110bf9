#include "console_output_relay.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The tests attach to the launcher's consoles, which would end a console of our own.
    if (const auto exitCode = classdrop::test_support::RerunDetachedWhenOnConsole()) {
        return *exitCode;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
