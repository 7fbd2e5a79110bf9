#pragma once

#include "environment_block.h"

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace classdrop::installer_tests {

using test_support::CaseInsensitiveLess;

struct RegistryValue {
    DWORD Type = REG_NONE;
    std::vector<BYTE> Data;

    bool operator==(const RegistryValue&) const = default;
};

[[nodiscard]] RegistryValue TextValue(const std::wstring& text);   // REG_SZ, with its terminating NUL
[[nodiscard]] RegistryValue DwordValue(DWORD number);              // REG_DWORD

// The keys and values of parts of the registry at one moment. Keys are named from their root,
// "HKCU\Software\..." or "HKLM\Software\..."; names compare without regard to case, as the
// registry compares them. The default value of a key has the empty name.
class RegistryState {
public:
    // Every key and value under each of `areas`, recursively, except the subtrees in `skipped`.
    [[nodiscard]] static RegistryState Read(
        const std::vector<std::wstring>& areas, const std::vector<std::wstring>& skipped);

    // Adds the key and those above it that are not there yet, as RegCreateKeyEx creates them.
    void AddKey(const std::wstring& key);
    // Adds the value (and its key the same way), or replaces it.
    void SetValue(const std::wstring& key, const std::wstring& name, const RegistryValue& value);

    [[nodiscard]] bool HasKey(const std::wstring& key) const;
    // The value, or nothing when the key or the value is missing.
    [[nodiscard]] std::optional<RegistryValue> Value(const std::wstring& key, const std::wstring& name) const;
    // The names of the key's values, in no particular order; none when the key is missing.
    [[nodiscard]] std::vector<std::wstring> ValueNames(const std::wstring& key) const;

    // One line per key or value in which `actual` differs from `expected`, e.g.
    // "unexpected key HKCU\...", "missing value HKCU\...\[Name] = \"text\"".
    friend std::vector<std::wstring> Differences(const RegistryState& expected, const RegistryState& actual);

private:
    using Values = std::map<std::wstring, RegistryValue, CaseInsensitiveLess>;
    std::map<std::wstring, Values, CaseInsensitiveLess> keys;
};

// The text of a REG_SZ value; empty when the key or the value is missing or holds no text.
[[nodiscard]] std::wstring ReadRegistryText(const std::wstring& key, const std::wstring& name);

// Creates the key (and those above it) when it is missing.
void CreateRegistryKey(const std::wstring& key);
void WriteRegistryText(const std::wstring& key, const std::wstring& name, const std::wstring& text);
// Removes the key with everything below it; nothing when it is missing.
void DeleteRegistryTree(const std::wstring& key);

}  // namespace classdrop::installer_tests
