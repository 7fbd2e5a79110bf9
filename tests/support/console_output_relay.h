#pragma once

#include <optional>

namespace classdrop::test_support {

// The console drivers must FreeConsole to attach to another console. A wine64 program started
// from a terminal writes to a Unix console, which that ends for good (its output is lost); one
// whose stdout is a pipe or file (ctest, `| cat`) has no console and keeps its output.
// Call first thing in main: when stdout is a console, this runs a copy of the program with no
// console and its output piped, copies that output to the console, and returns the copy's exit
// code; otherwise it returns nullopt and the program goes on.
[[nodiscard]] std::optional<int> RerunDetachedWhenOnConsole();

}  // namespace classdrop::test_support
