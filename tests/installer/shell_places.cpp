#include "shell_places.h"

#include "text_encoding.h"

#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <memory>
#include <stdexcept>

namespace classdrop::installer_tests {
namespace {

std::wstring KnownFolder(REFKNOWNFOLDERID id, const char* name) {
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &path);
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned(path, &CoTaskMemFree);
    if (FAILED(result)) {
        throw std::runtime_error(std::string("no ") + name + " folder");
    }
    return path;
}

// COM for this thread while it lives; the shell's link object is a COM object.
class ComScope {
public:
    ComScope() : initialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (initialized) {
            CoUninitialize();
        }
    }

private:
    bool initialized;
};

struct ComReleaser {
    void operator()(IUnknown* object) const noexcept { object->Release(); }
};
template <typename Interface>
using ComPointer = std::unique_ptr<Interface, ComReleaser>;

std::runtime_error LinkError(const std::wstring& linkPath, const char* step, HRESULT result) {
    return std::runtime_error("shortcut " + test_support::Utf16ToUtf8(linkPath) + ": " + step + " failed (0x"
        + std::to_string(static_cast<unsigned long>(result)) + ")");
}

}  // namespace

std::wstring DesktopFolder() {
    return KnownFolder(FOLDERID_Desktop, "Desktop");
}

std::wstring SendToFolder() {
    return KnownFolder(FOLDERID_SendTo, "SendTo");
}

std::wstring LocalAppDataFolder() {
    return KnownFolder(FOLDERID_LocalAppData, "local application data");
}

std::wstring TempFolder() {
    std::wstring path(MAX_PATH + 1, L'\0');
    path.resize(GetTempPathW(static_cast<DWORD>(path.size()), path.data()));
    while (path.size() > 3 && path.back() == L'\\') {
        path.pop_back();
    }
    return path;
}

ShortcutTarget ReadShortcut(const std::wstring& linkPath) {
    const ComScope com;
    IShellLinkW* rawLink = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
        reinterpret_cast<void**>(&rawLink));
    if (FAILED(result)) {
        throw LinkError(linkPath, "CoCreateInstance", result);
    }
    const ComPointer<IShellLinkW> link(rawLink);
    IPersistFile* rawFile = nullptr;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile));
    if (FAILED(result)) {
        throw LinkError(linkPath, "QueryInterface", result);
    }
    const ComPointer<IPersistFile> file(rawFile);
    result = file->Load(linkPath.c_str(), STGM_READ);
    if (FAILED(result)) {
        throw LinkError(linkPath, "Load", result);
    }
    // SLGP_RAWPATH: the path as stored, not resolved against whatever is on disk now.
    ShortcutTarget target;
    target.Path.assign(MAX_PATH + 1, L'\0');
    result = link->GetPath(target.Path.data(), static_cast<int>(target.Path.size()), nullptr, SLGP_RAWPATH);
    if (FAILED(result)) {
        throw LinkError(linkPath, "GetPath", result);
    }
    target.Path.resize(target.Path.find(L'\0'));
    target.Arguments.assign(1024, L'\0');
    result = link->GetArguments(target.Arguments.data(), static_cast<int>(target.Arguments.size()));
    if (FAILED(result)) {
        throw LinkError(linkPath, "GetArguments", result);
    }
    target.Arguments.resize(target.Arguments.find(L'\0'));
    return target;
}

}  // namespace classdrop::installer_tests
