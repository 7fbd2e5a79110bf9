#include "scoped_environment.h"

#include <windows.h>

#include <algorithm>

#include "system_error.h"

namespace classdrop {
namespace {

std::optional<std::wstring> VariableValue(const std::wstring& name) {
    std::wstring value(64, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            // Zero is also the length of a variable set to an empty text.
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::wstring();
        }
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        value.resize(length);
    }
}

}  // namespace

ScopedEnvironment::~ScopedEnvironment() {
    std::for_each(earlier.rbegin(), earlier.rend(), [](const Earlier& variable) {
        SetEnvironmentVariableW(variable.Name.c_str(), variable.Value ? variable.Value->c_str() : nullptr);
    });
}

Outcome ScopedEnvironment::Set(const std::vector<EnvironmentEntry>& entries) {
    for (const EnvironmentEntry& entry : entries) {
        earlier.push_back({entry.Name, VariableValue(entry.Name)});
        if (!SetEnvironmentVariableW(entry.Name.c_str(), entry.Value.c_str())) return LastSystemError();
    }
    return std::nullopt;
}

}  // namespace classdrop
