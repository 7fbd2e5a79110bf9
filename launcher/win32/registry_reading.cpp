#include "registry_reading.h"

#include <windows.h>

#include <memory>

namespace classdrop {
namespace {

struct KeyCloser {
    void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

UniqueKey OpenKey(RegistryScope scope, const std::wstring& key, REGSAM access) {
    const HKEY hive = scope.Hive == RegistryHive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    const REGSAM view = scope.View == RegistryView::Bits64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(hive, key.c_str(), 0, access | view, &opened) != ERROR_SUCCESS) return nullptr;
    return UniqueKey(opened);
}

}  // namespace

std::vector<std::wstring> ReadRegistrySubkeys(RegistryScope scope, const std::wstring& key) {
    std::vector<std::wstring> names;
    const UniqueKey opened = OpenKey(scope, key, KEY_ENUMERATE_SUB_KEYS);
    if (!opened) return names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];  // a key name has at most 255 characters
        DWORD length = static_cast<DWORD>(std::size(name));
        const LSTATUS status = RegEnumKeyExW(opened.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS) break;  // ERROR_NO_MORE_ITEMS at the end
        names.emplace_back(name, length);
    }
    return names;
}

std::optional<std::wstring> ReadRegistryString(RegistryScope scope, const std::wstring& key, const std::wstring& name) {
    const UniqueKey opened = OpenKey(scope, key, KEY_QUERY_VALUE);
    if (!opened) return std::nullopt;
    // RRF_RT_REG_SZ takes REG_EXPAND_SZ values too, expanded. The value can change between the
    // call that sizes the buffer and the one that fills it; then the size is asked again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD bytes = 0;
        if (RegGetValueW(opened.get(), nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        const LSTATUS status = RegGetValueW(opened.get(), nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, value.data(), &bytes);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) return std::nullopt;
        value.resize(value.find(L'\0'));
        return value;
    }
    return std::nullopt;
}

}  // namespace classdrop
