#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

namespace classdrop::test_support {

// A message box on screen, as a user reads it.
struct MessageBoxOnScreen {
    HWND window;
    std::wstring title;
    std::wstring text;
};

// Waits for a top-level message box (dialog class "#32770") owned by process `process_id`.
[[nodiscard]] std::optional<MessageBoxOnScreen> wait_for_message_box(
    DWORD process_id, std::chrono::milliseconds timeout);

// Presses the box's OK button. Returns false when the box is gone already.
bool dismiss_message_box(HWND box) noexcept;

} // namespace classdrop::test_support
