#pragma once

#include <windows.h>

#include <memory>

namespace classdrop::test_support {

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept
    {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
};

// A kernel handle closed on scope exit. Empty is nullptr: wrap results with OwnHandle(), which
// also maps INVALID_HANDLE_VALUE (what CreateFileW and CreateToolhelp32Snapshot return on
// failure) to empty, so `if (handle)` means "usable" for every API.
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

[[nodiscard]] inline UniqueHandle OwnHandle(HANDLE handle) noexcept {
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace classdrop::test_support
