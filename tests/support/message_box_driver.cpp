#include "message_box_driver.h"

#include "polling.h"

#include <string_view>

namespace classdrop::test_support {
namespace {

// MessageBoxW puts its text in a static control with this id.
constexpr int kMessageTextControlId = 0xFFFF;

// Large enough for the longest path Windows accepts plus the words around it.
constexpr int kLongestText = 40000;

std::wstring TitleOf(HWND window) {
    std::wstring title(kLongestText, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(window, title.data(), kLongestText)));
    return title;
}

std::wstring MessageTextOf(HWND box) {
    std::wstring text(kLongestText, L'\0');
    text.resize(GetDlgItemTextW(box, kMessageTextControlId, text.data(), kLongestText));
    return text;
}

struct Search {
    DWORD ProcessId;
    HWND Found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<Search*>(searchAddress);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    // Visible and with its text control in place: the box is fully built, not half created.
    if (owner == search.ProcessId && std::wstring_view(className) == L"#32770" && IsWindowVisible(window)
        && GetDlgItem(window, kMessageTextControlId) != nullptr) {
        search.Found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::optional<MessageBoxOnScreen> WaitForMessageBox(DWORD processId, std::chrono::milliseconds timeout) {
    Search search{processId, nullptr};
    if (!WaitUntil([&] {
            EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
            return search.Found != nullptr;
        },
            timeout)) {
        return std::nullopt;
    }
    return MessageBoxOnScreen{search.Found, TitleOf(search.Found), MessageTextOf(search.Found)};
}

bool DismissMessageBox(HWND box) noexcept {
    return IsWindow(box) && PostMessageW(box, WM_COMMAND, IDOK, 0);
}

}  // namespace classdrop::test_support
