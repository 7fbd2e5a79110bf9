#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

namespace classdrop::test_support {

// A message box on screen, as a user reads it.
struct MessageBoxOnScreen {
    HWND Window;
    std::wstring Title;
    std::wstring Text;
};

// Waits for a top-level message box (dialog class "#32770") owned by process `processId`.
[[nodiscard]] std::optional<MessageBoxOnScreen> WaitForMessageBox(
    DWORD processId, std::chrono::milliseconds timeout);

// Presses the box's OK button. Returns false when the box is gone already.
bool DismissMessageBox(HWND box) noexcept;

}  // namespace classdrop::test_support
