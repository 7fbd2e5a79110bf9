#include "registry_state.h"

#include "text_encoding.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace classdrop::installer_tests {
namespace {

struct KeyCloser {
    void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

struct KeyName {
    HKEY Root;
    std::wstring SubKey;   // empty: the root itself
};

KeyName Split(const std::wstring& key) {
    const size_t separator = key.find(L'\\');
    const std::wstring root = key.substr(0, separator);
    const std::wstring subKey = separator == std::wstring::npos ? L"" : key.substr(separator + 1);
    if (root == L"HKCU") {
        return {HKEY_CURRENT_USER, subKey};
    }
    if (root == L"HKLM") {
        return {HKEY_LOCAL_MACHINE, subKey};
    }
    throw std::invalid_argument("registry key without HKCU or HKLM: " + test_support::Utf16ToUtf8(key));
}

std::runtime_error RegistryError(const char* what, const std::wstring& key, LSTATUS status) {
    return std::runtime_error(std::string(what) + " " + test_support::Utf16ToUtf8(key) + " (error "
        + std::to_string(status) + ")");
}

UniqueKey OpenKey(const std::wstring& key, REGSAM access) {
    const KeyName name = Split(key);
    HKEY opened = nullptr;
    if (RegOpenKeyExW(name.Root, name.SubKey.c_str(), 0, access, &opened) != ERROR_SUCCESS) {
        return nullptr;
    }
    return UniqueKey(opened);
}

bool IsUnder(const std::wstring& key, const std::wstring& area) {
    return key.size() >= area.size()
        && CompareStringOrdinal(key.c_str(), static_cast<int>(area.size()), area.c_str(),
               static_cast<int>(area.size()), TRUE) == CSTR_EQUAL
        && (key.size() == area.size() || key[area.size()] == L'\\');
}

std::wstring Parent(const std::wstring& key) {
    const size_t separator = key.rfind(L'\\');
    return separator == std::wstring::npos ? L"" : key.substr(0, separator);
}

std::wstring Describe(const RegistryValue& value) {
    switch (value.Type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        std::wstring text(reinterpret_cast<const wchar_t*>(value.Data.data()), value.Data.size() / sizeof(wchar_t));
        if (!text.empty() && text.back() == L'\0') {
            text.pop_back();
        }
        return (value.Type == REG_SZ ? L"REG_SZ \"" : L"REG_EXPAND_SZ \"") + text + L'"';
    }
    case REG_DWORD:
        if (value.Data.size() == sizeof(DWORD)) {
            return L"REG_DWORD " + std::to_wstring(*reinterpret_cast<const DWORD*>(value.Data.data()));
        }
        break;
    default:
        break;
    }
    std::wstring bytes = L"type " + std::to_wstring(value.Type) + L",";
    for (const BYTE byte : value.Data) {
        wchar_t hex[4];
        std::swprintf(hex, 4, L" %02x", byte);
        bytes += hex;
    }
    return bytes;
}

std::wstring ValueName(const std::wstring& key, const std::wstring& name) {
    return key + L"\\[" + (name.empty() ? L"(default)" : name) + L"]";
}

}  // namespace

RegistryValue TextValue(const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return {REG_SZ, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t))};
}

RegistryValue DwordValue(DWORD number) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&number);
    return {REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof number)};
}

RegistryState RegistryState::Read(const std::vector<std::wstring>& areas, const std::vector<std::wstring>& skipped) {
    RegistryState state;
    std::vector<std::wstring> pending(areas.begin(), areas.end());
    while (!pending.empty()) {
        const std::wstring key = std::move(pending.back());
        pending.pop_back();
        bool skip = false;
        for (const auto& area : skipped) {
            skip = skip || IsUnder(key, area);
        }
        const UniqueKey opened = skip ? nullptr : OpenKey(key, KEY_READ);
        if (!opened) {
            continue;   // skipped, or gone since its parent was read
        }
        Values& values = state.keys[key];
        DWORD subKeyCount = 0;
        DWORD longestSubKey = 0;
        DWORD valueCount = 0;
        DWORD longestValueName = 0;
        DWORD largestValue = 0;
        if (RegQueryInfoKeyW(opened.get(), nullptr, nullptr, nullptr, &subKeyCount, &longestSubKey, nullptr,
                &valueCount, &longestValueName, &largestValue, nullptr, nullptr) != ERROR_SUCCESS) {
            continue;
        }
        std::wstring name(longestSubKey + 1, L'\0');
        for (DWORD i = 0; i < subKeyCount; ++i) {
            DWORD length = static_cast<DWORD>(name.size());
            if (RegEnumKeyExW(opened.get(), i, name.data(), &length, nullptr, nullptr, nullptr, nullptr)
                == ERROR_SUCCESS) {
                pending.push_back(key + L"\\" + name.substr(0, length));
            }
        }
        name.assign(longestValueName + 1, L'\0');
        std::vector<BYTE> data(largestValue + 1);
        for (DWORD i = 0; i < valueCount; ++i) {
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD type = REG_NONE;
            DWORD size = static_cast<DWORD>(data.size());
            if (RegEnumValueW(opened.get(), i, name.data(), &nameLength, nullptr, &type, data.data(), &size)
                == ERROR_SUCCESS) {
                values[name.substr(0, nameLength)] = {type, std::vector<BYTE>(data.begin(), data.begin() + size)};
            }
        }
    }
    return state;
}

void RegistryState::AddKey(const std::wstring& key) {
    for (std::wstring missing = key; !missing.empty() && !HasKey(missing); missing = Parent(missing)) {
        keys[missing];
    }
}

void RegistryState::SetValue(const std::wstring& key, const std::wstring& name, const RegistryValue& value) {
    AddKey(key);
    keys[key][name] = value;
}

bool RegistryState::HasKey(const std::wstring& key) const {
    return keys.contains(key);
}

std::optional<RegistryValue> RegistryState::Value(const std::wstring& key, const std::wstring& name) const {
    const auto values = keys.find(key);
    if (values == keys.end()) {
        return std::nullopt;
    }
    const auto value = values->second.find(name);
    if (value == values->second.end()) {
        return std::nullopt;
    }
    return value->second;
}

std::vector<std::wstring> RegistryState::ValueNames(const std::wstring& key) const {
    std::vector<std::wstring> names;
    if (const auto values = keys.find(key); values != keys.end()) {
        for (const auto& [name, value] : values->second) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<std::wstring> Differences(const RegistryState& expected, const RegistryState& actual) {
    std::vector<std::wstring> lines;
    for (const auto& [key, values] : expected.keys) {
        const auto found = actual.keys.find(key);
        if (found == actual.keys.end()) {
            lines.push_back(L"missing key " + key);
            continue;
        }
        for (const auto& [name, value] : values) {
            const auto actualValue = found->second.find(name);
            if (actualValue == found->second.end()) {
                lines.push_back(L"missing value " + ValueName(key, name) + L" = " + Describe(value));
            } else if (!(actualValue->second == value)) {
                lines.push_back(L"value " + ValueName(key, name) + L" is " + Describe(actualValue->second)
                    + L", expected " + Describe(value));
            }
        }
        for (const auto& [name, value] : found->second) {
            if (!values.contains(name)) {
                lines.push_back(L"unexpected value " + ValueName(key, name) + L" = " + Describe(value));
            }
        }
    }
    for (const auto& [key, values] : actual.keys) {
        if (!expected.keys.contains(key)) {
            lines.push_back(L"unexpected key " + key);
            for (const auto& [name, value] : values) {
                lines.push_back(L"unexpected value " + ValueName(key, name) + L" = " + Describe(value));
            }
        }
    }
    return lines;
}

std::wstring ReadRegistryText(const std::wstring& key, const std::wstring& name) {
    const UniqueKey opened = OpenKey(key, KEY_QUERY_VALUE);
    if (!opened) {
        return {};
    }
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(opened.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS
        || type != REG_SZ) {
        return {};
    }
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(opened.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size)
        != ERROR_SUCCESS) {
        return {};
    }
    text.resize(size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') {
        text.pop_back();
    }
    return text;
}

void CreateRegistryKey(const std::wstring& key) {
    const KeyName name = Split(key);
    HKEY created = nullptr;
    const LSTATUS status = RegCreateKeyExW(name.Root, name.SubKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
        &created, nullptr);
    if (status != ERROR_SUCCESS) {
        throw RegistryError("cannot create", key, status);
    }
    RegCloseKey(created);
}

void WriteRegistryText(const std::wstring& key, const std::wstring& name, const std::wstring& text) {
    CreateRegistryKey(key);
    const UniqueKey opened = OpenKey(key, KEY_SET_VALUE);
    const RegistryValue value = TextValue(text);
    const LSTATUS status = opened
        ? RegSetValueExW(opened.get(), name.c_str(), 0, REG_SZ, value.Data.data(), static_cast<DWORD>(value.Data.size()))
        : ERROR_FILE_NOT_FOUND;
    if (status != ERROR_SUCCESS) {
        throw RegistryError("cannot write a value in", key, status);
    }
}

void DeleteRegistryTree(const std::wstring& key) {
    const KeyName name = Split(key);
    const LSTATUS status = RegDeleteTreeW(name.Root, name.SubKey.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        throw RegistryError("cannot delete", key, status);
    }
}

}  // namespace classdrop::installer_tests
