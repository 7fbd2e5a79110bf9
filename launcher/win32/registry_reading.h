// Reading the registry for the launcher: subkey names and string values, in either view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "java_lookup.h"

namespace classdrop {

std::vector<std::wstring> ReadRegistrySubkeys(RegistryScope scope, const std::wstring& key);
std::optional<std::wstring> ReadRegistryString(RegistryScope scope, const std::wstring& key, const std::wstring& name);

}  // namespace classdrop
