#pragma once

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
    std::vector<std::wstring> rows;   // each exactly as wide as the buffer

    // Rows with trailing blanks trimmed, joined with "\n", empty rows at the end dropped.
    [[nodiscard]] std::wstring text() const;
    // Whether `words` appear, also across a row break where the console wrapped a long line.
    [[nodiscard]] bool shows(std::wstring_view words) const;
};

// This process attached to the console of another process, as long as the object lives.
// A process has at most one console, so hold one attachment at a time.
class ConsoleAttachment {
public:
    // Retries until `timeout`: a new console takes a while to exist (seconds under Wine).
    [[nodiscard]] static std::optional<ConsoleAttachment> attach(
        DWORD process_id, std::chrono::milliseconds timeout);

    ConsoleAttachment(ConsoleAttachment&& other) noexcept;
    ConsoleAttachment& operator=(ConsoleAttachment&&) = delete;
    ConsoleAttachment(const ConsoleAttachment&) = delete;
    ConsoleAttachment& operator=(const ConsoleAttachment&) = delete;
    ~ConsoleAttachment();

    [[nodiscard]] ConsoleScreen screen() const;

    // Reads the screen until it shows `words` or `timeout` passes; `last_screen` gets the last read.
    [[nodiscard]] bool wait_for_text(
        std::wstring_view words, std::chrono::milliseconds timeout, ConsoleScreen& last_screen) const;

    // Types a space (key down, key up) as a user would.
    bool press_key() const;

private:
    using StandardHandles = std::array<HANDLE, 3>;
    explicit ConsoleAttachment(const StandardHandles& own_standard_handles) noexcept;

    StandardHandles own_standard_handles_;
    bool attached_ = true;
};

} // namespace classdrop::test_support
