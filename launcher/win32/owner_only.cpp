#include "owner_only.h"

#include <sddl.h>

#include <string>
#include <vector>

namespace classdrop {
namespace {

// The user this process runs as, in the "S-1-5-..." form; empty if it cannot be read.
std::wstring CurrentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    wchar_t* text = nullptr;
    std::wstring sid;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        sid = text;
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

}  // namespace

OwnerOnlySecurity::OwnerOnlySecurity() {
    const std::wstring user = CurrentUserSid();
    if (user.empty()) return;
    // D:P protected DACL; one entry: allow (A), inherited by files and folders (OICI), full
    // access (FA), to this user.
    const std::wstring sddl = L"D:P(A;OICI;FA;;;" + user + L")";
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        descriptor = nullptr;
        return;
    }
    attributes.nLength = sizeof attributes;
    attributes.lpSecurityDescriptor = descriptor;
    attributes.bInheritHandle = FALSE;
}

OwnerOnlySecurity::~OwnerOnlySecurity() { LocalFree(descriptor); }

}  // namespace classdrop
