// The variables through which the scripts receive every path and name: cmd expands them inside
// double quotes, so no character of their values can change what runs.
#pragma once

#include <string>

namespace classdrop {

// One variable the launcher sets in the environment the interpreter inherits.
struct EnvironmentEntry {
    std::wstring Name;
    std::wstring Value;
    bool operator==(const EnvironmentEntry&) const = default;
};

}  // namespace classdrop
