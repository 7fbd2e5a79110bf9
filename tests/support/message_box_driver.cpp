#include "message_box_driver.h"

#include "polling.h"

#include <string_view>

namespace classdrop::test_support {
namespace {

// MessageBoxW puts its text in a static control with this id.
constexpr int message_text_control_id = 0xFFFF;

// Large enough for the longest path Windows accepts plus the words around it.
constexpr int longest_text = 40000;

std::wstring title_of(HWND window)
{
    std::wstring title(longest_text, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(window, title.data(), longest_text)));
    return title;
}

std::wstring message_text_of(HWND box)
{
    std::wstring text(longest_text, L'\0');
    text.resize(GetDlgItemTextW(box, message_text_control_id, text.data(), longest_text));
    return text;
}

struct Search {
    DWORD process_id;
    HWND found;
};

BOOL CALLBACK check_window(HWND window, LPARAM search_address)
{
    auto& search = *reinterpret_cast<Search*>(search_address);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t class_name[16] = {};
    GetClassNameW(window, class_name, 16);
    // Visible and with its text control in place: the box is fully built, not half created.
    if (owner == search.process_id && std::wstring_view(class_name) == L"#32770" && IsWindowVisible(window)
        && GetDlgItem(window, message_text_control_id) != nullptr) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::optional<MessageBoxOnScreen> wait_for_message_box(DWORD process_id, std::chrono::milliseconds timeout)
{
    Search search{process_id, nullptr};
    if (!wait_until([&] {
            EnumWindows(check_window, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
            timeout)) {
        return std::nullopt;
    }
    return MessageBoxOnScreen{search.found, title_of(search.found), message_text_of(search.found)};
}

bool dismiss_message_box(HWND box) noexcept
{
    return IsWindow(box) && PostMessageW(box, WM_COMMAND, IDOK, 0);
}

} // namespace classdrop::test_support
