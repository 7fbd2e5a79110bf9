/*
 * Wraps Wine's kernel32 path conversion exports, which are looked up by name on each call.
 * UnixPathOf and WindowsPathOf take ownership of the heap string that Wine returns, copy it into a
 * standard string and free it. A null result becomes a BridgeError that carries the last error
 * code.
 */
#include "wine_paths.h"

#include "bridge_error.h"
#include "text_encoding.h"

#include <windows.h>

#include <memory>

namespace {

using UnixFileNameFunction = char* (*)(const wchar_t* windowsPath);
using DosFileNameFunction = wchar_t* (*)(const char* unixPath);

// Yields nullptr when kernel32 is not loaded or lacks the export. UnixPathOf and WindowsPathOf
// call the result unchecked, so the export must exist.
template <typename Function>
Function WineKernelFunction(const char* name) {
    HMODULE kernel = GetModuleHandleW(L"kernel32");
    FARPROC address = kernel != nullptr ? GetProcAddress(kernel, name) : nullptr;
    // The detour through void(*)() keeps GCC's function-cast warning quiet for this
    // deliberate reinterpretation of GetProcAddress's result.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// Wine hands back these strings from the process heap.
struct ProcessHeapFree {
    void operator()(void* memory) const noexcept { HeapFree(GetProcessHeap(), 0, memory); }
};

}  // namespace

bool WinePathFunctionsAvailable() {
    return WineKernelFunction<UnixFileNameFunction>("wine_get_unix_file_name") != nullptr
           && WineKernelFunction<DosFileNameFunction>("wine_get_dos_file_name") != nullptr;
}

std::string UnixPathOf(const std::wstring& windowsPath) {
    const auto convert = WineKernelFunction<UnixFileNameFunction>("wine_get_unix_file_name");
    // Clearing the error first makes a null result with no error set report ERROR_SUCCESS rather
    // than an older code.
    SetLastError(ERROR_SUCCESS);
    const std::unique_ptr<char, ProcessHeapFree> unixPath(convert(windowsPath.c_str()));
    if (!unixPath) {
        throw BridgeError::FromSystem(L"could not find the Unix path of", windowsPath, GetLastError());
    }
    // The path is copied into the returned string before the deleter frees the heap block at scope
    // end.
    return unixPath.get();
}

std::wstring WindowsPathOf(const std::string& unixPath) {
    const auto convert = WineKernelFunction<DosFileNameFunction>("wine_get_dos_file_name");
    SetLastError(ERROR_SUCCESS);
    const std::unique_ptr<wchar_t, ProcessHeapFree> windowsPath(convert(unixPath.c_str()));
    if (!windowsPath) {
        // The Unix path goes through FromUtf8 because the error message is UTF-16.
        throw BridgeError::FromSystem(L"could not find the Windows path of", FromUtf8(unixPath),
                                      GetLastError());
    }
    return windowsPath.get();
}
