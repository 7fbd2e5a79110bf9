#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// A failure the bridge reports to the user before giving up with exit code 1.
class BridgeError {
public:
    explicit BridgeError(std::wstring text) : message(std::move(text)) {}

    // "<what>: <path> (error <code>)", e.g. for a failed CreateFileW.
    static BridgeError FromSystem(std::wstring_view what, std::wstring_view path, DWORD code) {
        return BridgeError(std::wstring(what) + L": " + std::wstring(path) + L" (error "
                           + std::to_wstring(code) + L")");
    }

    [[nodiscard]] const std::wstring& Message() const noexcept { return message; }

private:
    std::wstring message;
};
