/*
 * Builds an environment block for a child process from this process's environment plus overrides,
 * and reads single variables. Inherited entries and overrides meet in one map ordered by
 * case-insensitive name, so an override replaces a variable whatever its case and the block comes
 * out sorted.
 */
#include "environment_block.h"

#include <windows.h>

#include <memory>

namespace classdrop::test_support {

bool CaseInsensitiveLess::operator()(const std::wstring& left, const std::wstring& right) const noexcept {
    // Ordinal comparison with case ignored: "path" and "PATH" are equal, neither less.
    return CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
               static_cast<int>(right.size()), TRUE)
        == CSTR_LESS_THAN;
}

std::wstring EnvironmentBlockWith(const EnvironmentOverrides& overrides) {
    std::map<std::wstring, std::wstring, CaseInsensitiveLess> variables;
    const std::unique_ptr<wchar_t, decltype(&FreeEnvironmentStringsW)> inherited(
        GetEnvironmentStringsW(), &FreeEnvironmentStringsW);
    for (const wchar_t* entry = inherited.get(); entry != nullptr && *entry != L'\0';
         entry += wcslen(entry) + 1) {
        const std::wstring_view text(entry);
        // Names of the hidden per-drive folder entries start with '=' ("=C:=C:\x"): search after it.
        const size_t equals = text.find(L'=', 1);
        // Entries with no '=' after the first character are skipped; emplace keeps the first of
        // two names differing only in case.
        if (equals != std::wstring_view::npos) {
            variables.emplace(std::wstring(text.substr(0, equals)), std::wstring(text.substr(equals + 1)));
        }
    }
    for (const auto& [name, value] : overrides) {
        if (value) {
            variables.insert_or_assign(name, *value);
        } else {
            variables.erase(name);
        }
    }
    std::wstring block;
    for (const auto& [name, value] : variables) {
        block += name + L'=' + value + L'\0';
    }
    block += L'\0';
    return block;
}

std::wstring EnvironmentVariable(const std::wstring& name) {
    std::wstring value(256, L'\0');
    for (;;) {
        const DWORD length =
            GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length < value.size()) {
            value.resize(length);   // 0 when unset
            return value;
        }
        // Example: a 300-character value makes the first call return 301, at least 256, so value
        // grows to 301 and the second call returns 300.
        value.resize(length);   // too small: length is the size needed, with the terminator
    }
}

}  // namespace classdrop::test_support
