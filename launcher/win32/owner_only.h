// Security for what the launcher creates in a folder other users may write (a shared C:\Temp).
#pragma once

#include <windows.h>

namespace classdrop {

// A security descriptor that gives the user who runs the launcher full access and nobody else
// any, inherited by everything created inside a folder, and not merged with what the parent
// folder grants. Otherwise another user could add a class to a private folder that is first on
// java's class path.
class OwnerOnlySecurity {
public:
    OwnerOnlySecurity();
    OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
    OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;
    ~OwnerOnlySecurity();

    // For CreateDirectoryW and CreateFileW; null (the parent folder's rules) if the descriptor
    // could not be made.
    SECURITY_ATTRIBUTES* Attributes() noexcept { return descriptor ? &attributes : nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor = nullptr;  // LocalFree'd
    SECURITY_ATTRIBUTES attributes{};
};

}  // namespace classdrop
