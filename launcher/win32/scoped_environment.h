// Variables set in this process's environment for as long as the object lives, so that a child
// started meanwhile inherits them; then each gets its earlier value back, or is removed again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "environment_entry.h"
#include "launcher_platform.h"

namespace classdrop {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment();

    // Sets the variables in order; on a failure the ones set so far are restored at the end all the same.
    Outcome Set(const std::vector<EnvironmentEntry>& entries);

private:
    struct Earlier {
        std::wstring Name;
        std::optional<std::wstring> Value;  // nothing: the variable was not set
    };
    std::vector<Earlier> earlier;
};

}  // namespace classdrop
