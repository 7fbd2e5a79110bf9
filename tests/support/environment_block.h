#pragma once

#include <map>
#include <optional>
#include <string>

namespace classdrop::test_support {

// Variable names compare without regard to case, as Windows compares them ("Path" is "PATH").
struct CaseInsensitiveLess {
    [[nodiscard]] bool operator()(const std::wstring& left, const std::wstring& right) const noexcept;
};

// A value replaces the variable of that name; std::nullopt removes it.
using EnvironmentOverrides = std::map<std::wstring, std::optional<std::wstring>, CaseInsensitiveLess>;

// This process's environment with `overrides` put in (replacing or removing variables), as the
// block CreateProcessW takes with CREATE_UNICODE_ENVIRONMENT: "name=value\0" entries sorted by
// name, closed by an empty entry.
[[nodiscard]] std::wstring EnvironmentBlockWith(const EnvironmentOverrides& overrides);

// The value of one variable of this process; empty when unset.
[[nodiscard]] std::wstring EnvironmentVariable(const std::wstring& name);

}  // namespace classdrop::test_support
