#include "console_driver.h"

#include "polling.h"
#include "unique_handle.h"

namespace classdrop::test_support {
namespace {

constexpr std::array<DWORD, 3> standard_handle_ids{STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

UniqueHandle open_console_device(const wchar_t* name)
{
    return own_handle(CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING, 0, nullptr));
}

void set_standard_handles(const std::array<HANDLE, 3>& handles)
{
    for (size_t i = 0; i < handles.size(); ++i) {
        SetStdHandle(standard_handle_ids[i], handles[i]);
    }
}

std::wstring without_trailing_blanks(std::wstring_view row)
{
    const size_t end = row.find_last_not_of(L' ');
    return std::wstring(row.substr(0, end == std::wstring_view::npos ? 0 : end + 1));
}

} // namespace

std::wstring ConsoleScreen::text() const
{
    std::vector<std::wstring> trimmed;
    for (const auto& row : rows) {
        trimmed.push_back(without_trailing_blanks(row));
    }
    while (!trimmed.empty() && trimmed.back().empty()) {
        trimmed.pop_back();
    }
    std::wstring joined;
    for (size_t i = 0; i < trimmed.size(); ++i) {
        joined += (i == 0 ? L"" : L"\n") + trimmed[i];
    }
    return joined;
}

bool ConsoleScreen::shows(std::wstring_view words) const
{
    // Full-width rows laid end to end: a wrapped line reads on, blanks and all, into the next row.
    std::wstring cells;
    for (const auto& row : rows) {
        cells += row;
    }
    return cells.find(words) != std::wstring::npos;
}

std::optional<ConsoleAttachment> ConsoleAttachment::attach(DWORD process_id, std::chrono::milliseconds timeout)
{
    StandardHandles own{};
    for (size_t i = 0; i < own.size(); ++i) {
        own[i] = GetStdHandle(standard_handle_ids[i]);
    }
    // AttachConsole replaces the standard handles and FreeConsole leaves them dangling; msvcrt's
    // stdout keeps its start-up handle, which survives when it is a pipe or file, not a console.
    FreeConsole();
    if (!wait_until([&] { return AttachConsole(process_id) != FALSE; }, timeout)) {
        set_standard_handles(own);
        return std::nullopt;
    }
    return ConsoleAttachment(own);
}

ConsoleAttachment::ConsoleAttachment(const StandardHandles& own_standard_handles) noexcept
    : own_standard_handles_(own_standard_handles)
{
}

ConsoleAttachment::ConsoleAttachment(ConsoleAttachment&& other) noexcept
    : own_standard_handles_(other.own_standard_handles_)
    , attached_(other.attached_)
{
    other.attached_ = false;
}

ConsoleAttachment::~ConsoleAttachment()
{
    if (attached_) {
        FreeConsole();
        set_standard_handles(own_standard_handles_);
    }
}

ConsoleScreen ConsoleAttachment::screen() const
{
    ConsoleScreen screen;
    const UniqueHandle output = open_console_device(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO buffer{};
    if (!output || !GetConsoleScreenBufferInfo(output.get(), &buffer)) {
        return screen;
    }
    const auto width = static_cast<size_t>(buffer.dwSize.X);
    std::wstring cells(width * static_cast<size_t>(buffer.dwSize.Y), L' ');
    DWORD read = 0;
    // One read of the whole buffer: it runs on from the end of each row to the start of the next.
    ReadConsoleOutputCharacterW(
        output.get(), cells.data(), static_cast<DWORD>(cells.size()), COORD{0, 0}, &read);
    cells.resize(read);
    for (size_t start = 0; start < cells.size(); start += width) {
        screen.rows.push_back(cells.substr(start, width));
    }
    return screen;
}

bool ConsoleAttachment::wait_for_text(
    std::wstring_view words, std::chrono::milliseconds timeout, ConsoleScreen& last_screen) const
{
    return wait_until(
        [&] {
            last_screen = screen();
            return last_screen.shows(words);
        },
        timeout);
}

bool ConsoleAttachment::press_key() const
{
    const UniqueHandle input = open_console_device(L"CONIN$");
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

} // namespace classdrop::test_support
