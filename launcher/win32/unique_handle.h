// Owning wrappers for kernel handles. The two kinds differ in their "no handle" value:
// CreateFileW fails with INVALID_HANDLE_VALUE, CreateProcessW and OpenProcess with NULL.
#pragma once

#include <windows.h>

#include <memory>

namespace classdrop {

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};

// Empty is NULL (process and thread handles).
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Empty is INVALID_HANDLE_VALUE (file handles); stored as NULL so unique_ptr sees it as empty.
inline UniqueHandle AdoptFileHandle(HANDLE handle) noexcept {
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace classdrop
