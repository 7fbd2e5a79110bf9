/*
 * Lets a test process attach to another process's console, read its screen buffer, type into it
 * and read its title. Attach saves this process's standard handles, frees its own console and
 * retries AttachConsole; the attachment object puts the saved handles back when it is destroyed,
 * and a move hands that duty to the new object. Screen reads the whole buffer through CONOUT$ into
 * rows as wide as the buffer. ConsoleScreen trims those rows for Text or lays them end to end for
 * Shows, and WaitForText polls Screen.
 */
#include "console_driver.h"

#include "polling.h"
#include "unique_handle.h"

namespace classdrop::test_support {
namespace {

// Indexed like StandardHandles (input, output, error), so Attach and SetStandardHandles pair
// handles with ids by position.
constexpr std::array<DWORD, 3> kStandardHandleIds{STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

UniqueHandle OpenConsoleDevice(const wchar_t* name) {
    return OwnHandle(CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING, 0, nullptr));
}

void SetStandardHandles(const std::array<HANDLE, 3>& handles) {
    for (size_t i = 0; i < handles.size(); ++i) {
        SetStdHandle(kStandardHandleIds[i], handles[i]);
    }
}

std::wstring WithoutTrailingBlanks(std::wstring_view row) {
    const size_t end = row.find_last_not_of(L' ');
    // npos means the row is all blanks or empty, giving an empty string; otherwise end + 1 keeps
    // the last non-blank cell, so "ab  " gives "ab".
    return std::wstring(row.substr(0, end == std::wstring_view::npos ? 0 : end + 1));
}

}  // namespace

std::wstring ConsoleScreen::Text() const {
    std::vector<std::wstring> trimmed;
    for (const auto& row : Rows) {
        trimmed.push_back(WithoutTrailingBlanks(row));
    }
    // Only empty rows at the bottom go; blank rows between text stay, so the shown line breaks are
    // kept.
    while (!trimmed.empty() && trimmed.back().empty()) {
        trimmed.pop_back();
    }
    std::wstring joined;
    for (size_t i = 0; i < trimmed.size(); ++i) {
        joined += (i == 0 ? L"" : L"\n") + trimmed[i];
    }
    return joined;
}

bool ConsoleScreen::Shows(std::wstring_view words) const {
    // Full-width rows laid end to end: a wrapped line reads on, blanks and all, into the next row.
    std::wstring cells;
    for (const auto& row : Rows) {
        cells += row;
    }
    return cells.find(words) != std::wstring::npos;
}

std::optional<ConsoleAttachment> ConsoleAttachment::Attach(
    DWORD processId, std::chrono::milliseconds timeout, const GiveUp& giveUp) {
    StandardHandles own{};
    for (size_t i = 0; i < own.size(); ++i) {
        own[i] = GetStdHandle(kStandardHandleIds[i]);
    }
    // AttachConsole replaces the standard handles and FreeConsole leaves them dangling; msvcrt's
    // stdout keeps its start-up handle, which survives when it is a pipe or file, not a console.
    FreeConsole();
    // FreeConsole has already run, so the saved handles go back even on failure, leaving this
    // process with no console.
    if (!WaitUntilOrGiveUp([&] { return AttachConsole(processId) != FALSE; }, giveUp, timeout)) {
        SetStandardHandles(own);
        return std::nullopt;
    }
    // attached starts true, so whichever object ends up holding this attachment frees the console
    // and restores the handles.
    return ConsoleAttachment(own);
}

ConsoleAttachment::ConsoleAttachment(const StandardHandles& handlesBefore) noexcept
    : ownStandardHandles(handlesBefore) {}

ConsoleAttachment::ConsoleAttachment(ConsoleAttachment&& other) noexcept
    : ownStandardHandles(other.ownStandardHandles)
    , attached(other.attached) {
    // Without this the moved-from object would free the console the new one now holds.
    other.attached = false;
}

ConsoleAttachment::~ConsoleAttachment() {
    if (attached) {
        FreeConsole();
        SetStandardHandles(ownStandardHandles);
    }
}

ConsoleScreen ConsoleAttachment::Screen() const {
    ConsoleScreen screen;
    const UniqueHandle output = OpenConsoleDevice(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO buffer{};
    // An unreadable device gives a screen with no rows; Shows then finds nothing and WaitForText
    // keeps polling.
    if (!output || !GetConsoleScreenBufferInfo(output.get(), &buffer)) {
        return screen;
    }
    const auto width = static_cast<size_t>(buffer.dwSize.X);
    std::wstring cells(width * static_cast<size_t>(buffer.dwSize.Y), L' ');
    DWORD read = 0;
    // One read of the whole buffer: it runs on from the end of each row to the start of the next.
    ReadConsoleOutputCharacterW(
        output.get(), cells.data(), static_cast<DWORD>(cells.size()), COORD{0, 0}, &read);
    // Only the cells actually read are kept, so the last row may be shorter than width.
    cells.resize(read);
    for (size_t start = 0; start < cells.size(); start += width) {
        screen.Rows.push_back(cells.substr(start, width));
    }
    return screen;
}

bool ConsoleAttachment::WaitForText(std::wstring_view words, std::chrono::milliseconds timeout,
    ConsoleScreen& lastScreen, const GiveUp& giveUp) const {
    return WaitUntilOrGiveUp(
        [&] {
            // Stored on every poll, so after a timeout the caller sees the screen that lacked the
            // words.
            lastScreen = Screen();
            return lastScreen.Shows(words);
        },
        giveUp, timeout);
}

bool ConsoleAttachment::PressKey() const {
    const UniqueHandle input = OpenConsoleDevice(L"CONIN$");
    INPUT_RECORD strokes[2] = {};
    for (int i = 0; i < 2; ++i) {
        strokes[i].EventType = KEY_EVENT;
        KEY_EVENT_RECORD& key = strokes[i].Event.KeyEvent;
        key.bKeyDown = i == 0;
        key.wRepeatCount = 1;
        key.wVirtualKeyCode = VK_SPACE;
        key.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(VK_SPACE, MAPVK_VK_TO_VSC));
        key.uChar.UnicodeChar = L' ';
    }
    DWORD written = 0;
    return input && WriteConsoleInputW(input.get(), strokes, 2, &written) && written == 2;
}

HWND ConsoleAttachment::Window() const noexcept {
    return GetConsoleWindow();
}

std::wstring ConsoleAttachment::Title() const {
    // A title is at most 64 KiB, terminating NUL included.
    std::wstring title(32 * 1024, L'\0');
    // The returned length trims the unused NUL cells; a return of 0 leaves an empty title.
    title.resize(GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size())));
    return title;
}

std::wstring ConsoleAttachment::WindowCaption() const {
    const HWND window = Window();
    if (window == nullptr) {
        return {};
    }
    std::wstring caption(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    caption.resize(static_cast<size_t>(GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
    return caption;
}

}  // namespace classdrop::test_support
