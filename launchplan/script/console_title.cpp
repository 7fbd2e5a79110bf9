#include "console_title.h"

namespace classdrop {

std::wstring ConsoleTitle(std::wstring_view fullPath) {
    const std::size_t slash = fullPath.rfind(L'\\');
    const std::wstring_view name = slash == std::wstring_view::npos ? fullPath : fullPath.substr(slash + 1);
    return std::wstring(name) + L" - ClassDrop";
}

}  // namespace classdrop
