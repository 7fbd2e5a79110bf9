#include "console_output_relay.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The tests attach to the launcher's consoles, which would end a console of our own.
    if (const auto exit_code = classdrop::test_support::rerun_detached_when_on_console()) {
        return *exit_code;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
