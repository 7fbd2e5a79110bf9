#pragma once

#include "polling.h"

#include <windows.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop::test_support {

// What a console window shows: its screen buffer, as the cells hold it.
struct ConsoleScreen {
    std::vector<std::wstring> Rows;   // each exactly as wide as the buffer

    // Rows with trailing blanks trimmed, joined with "\n", empty rows at the end dropped.
    [[nodiscard]] std::wstring Text() const;
    // Whether `words` appear, also across a row break where the console wrapped a long line.
    [[nodiscard]] bool Shows(std::wstring_view words) const;
};

// This process attached to the console of another process, as long as the object lives.
// A process has at most one console, so hold one attachment at a time.
class ConsoleAttachment {
public:
    // Retries until `timeout` or `giveUp`: a new console takes a while to exist (seconds under Wine).
    [[nodiscard]] static std::optional<ConsoleAttachment> Attach(
        DWORD processId, std::chrono::milliseconds timeout, const GiveUp& giveUp = {});

    ConsoleAttachment(ConsoleAttachment&& other) noexcept;
    ConsoleAttachment& operator=(ConsoleAttachment&&) = delete;
    ConsoleAttachment(const ConsoleAttachment&) = delete;
    ConsoleAttachment& operator=(const ConsoleAttachment&) = delete;
    ~ConsoleAttachment();

    [[nodiscard]] ConsoleScreen Screen() const;

    // Reads the screen until it shows `words`, `timeout` passes or `giveUp` holds; `lastScreen`
    // gets the last read.
    [[nodiscard]] bool WaitForText(std::wstring_view words, std::chrono::milliseconds timeout,
        ConsoleScreen& lastScreen, const GiveUp& giveUp = {}) const;

    // Types a space (key down, key up) as a user would.
    bool PressKey() const;

    // The window that shows this console; nullptr when it has none.
    [[nodiscard]] HWND Window() const noexcept;

    // The console's title, as the console holds it and as its window's caption shows it (empty
    // when there is no window).
    [[nodiscard]] std::wstring Title() const;
    [[nodiscard]] std::wstring WindowCaption() const;

private:
    using StandardHandles = std::array<HANDLE, 3>;
    explicit ConsoleAttachment(const StandardHandles& handlesBefore) noexcept;

    StandardHandles ownStandardHandles;
    bool attached = true;
};

}  // namespace classdrop::test_support
