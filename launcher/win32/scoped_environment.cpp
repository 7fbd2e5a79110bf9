#include "scoped_environment.h"

#include <windows.h>

#include <algorithm>

#include "filled_buffer.h"
#include "system_error.h"

namespace classdrop {
namespace {

std::optional<std::wstring> VariableValue(const std::wstring& name) {
    SetLastError(ERROR_SUCCESS);
    std::wstring value = FilledBuffer(
        [&](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(name.c_str(), buffer, size); });
    // An empty text is also what a variable set to the empty text gives; only the error tells
    // that it is not set at all. FilledBuffer returns at once after the failed call.
    if (value.empty() && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return value;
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
