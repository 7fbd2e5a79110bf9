#pragma once

#include <windows.h>

#include <string>

namespace classdrop {

// Calls a Win32 function of the "fill this buffer, or tell me the size it needs" kind until the
// text fits. Returns an empty string when the call fails.
template <typename Fill>
std::wstring FilledBuffer(Fill fill) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = fill(text.data(), static_cast<DWORD>(text.size()));
        if (length == 0) return {};
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length);  // too small: length is the size needed, terminator included
    }
}

}  // namespace classdrop
