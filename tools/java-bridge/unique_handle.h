#pragma once

#include <windows.h>

#include <utility>

// Owns one kernel handle and closes it when it goes out of scope.
// Both "no handle" values Windows uses (nullptr, INVALID_HANDLE_VALUE) count as empty.
class UniqueHandle {
public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(HANDLE owned) noexcept
        : handle(owned == INVALID_HANDLE_VALUE ? nullptr : owned) {}
    ~UniqueHandle() { Reset(); }

    UniqueHandle(UniqueHandle&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    [[nodiscard]] HANDLE Get() const noexcept { return handle; }
    explicit operator bool() const noexcept { return handle != nullptr; }

    void Reset() noexcept {
        if (handle != nullptr) {
            CloseHandle(handle);
            handle = nullptr;
        }
    }

private:
    HANDLE handle = nullptr;
};
