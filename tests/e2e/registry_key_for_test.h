// A registry key of a test's own, in one hive and one view of the registry, removed with all that
// is below it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace classdrop::e2e {

class RegistryKeyForTest {
public:
    // `view`: 0 for the tests' own (64-bit) view, or KEY_WOW64_64KEY / KEY_WOW64_32KEY.
    RegistryKeyForTest(HKEY hive, std::wstring keyPath, REGSAM view = 0)
        : root(hive), path(std::move(keyPath)), wow64View(view) {}
    RegistryKeyForTest(const RegistryKeyForTest&) = delete;
    RegistryKeyForTest& operator=(const RegistryKeyForTest&) = delete;
    ~RegistryKeyForTest() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_ALL_ACCESS | wow64View, &key) == ERROR_SUCCESS) {
            RegDeleteTreeW(key, nullptr);
            RegCloseKey(key);
        }
        RegDeleteKeyExW(root, path.c_str(), wow64View, 0);
    }

    // A string value of the key, or of a key below it (`subkey` empty for the key itself); the
    // keys are made as needed.
    void SetString(const std::wstring& subkey, const std::wstring& name, const std::wstring& value) const {
        const std::wstring keyPath = subkey.empty() ? path : path + L"\\" + subkey;
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE | wow64View, nullptr, &key,
                      nullptr),
            ERROR_SUCCESS);
        const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
        const LONG set =
            RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
        RegCloseKey(key);
        ASSERT_EQ(set, ERROR_SUCCESS);
    }

    // Whether the key is seen in another view of the registry too.
    [[nodiscard]] bool VisibleIn(REGSAM otherView) const {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | otherView, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }

private:
    HKEY root;
    std::wstring path;
    REGSAM wow64View;
};

}  // namespace classdrop::e2e
