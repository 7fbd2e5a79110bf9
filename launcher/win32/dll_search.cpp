#include "dll_search.h"

#include <windows.h>

namespace classdrop {

void RestrictDllSearchToSystemFolder() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    const FARPROC found = kernel32 ? GetProcAddress(kernel32, "SetDefaultDllDirectories") : nullptr;
    if (found == nullptr) return;
    // Through void(*)(): GetProcAddress's generic type, turned into the function's own.
    const auto restrict = reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void (*)()>(found));
    restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace classdrop
