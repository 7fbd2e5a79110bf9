#pragma once

#include "child_process.h"

namespace classdrop::bench {

struct TimedStart {
    test_support::Process Started;
    long long StartTicks;       // the performance counter just before CreateProcessW
    long long StartSystemTime;  // the system clock at the same moment (SystemTimeNow)
};

// Starts a program as StartProcess does, shown normally (as the shell shows what it starts), and
// notes when. Everything that can be prepared is prepared before the counter is read, so the time
// measured from it is the system's and the started program's alone. Throws std::runtime_error.
[[nodiscard]] TimedStart StartTimed(const test_support::ProcessStart& start);

}  // namespace classdrop::bench
