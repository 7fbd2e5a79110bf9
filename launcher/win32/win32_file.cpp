#include "win32_file.h"

#include <windows.h>

namespace classdrop {

std::unique_ptr<Win32File> Win32File::Open(const std::wstring& path) {
    UniqueHandle handle = AdoptFileHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                      OPEN_EXISTING, FILE_FLAG_RANDOM_ACCESS, nullptr));
    if (!handle) return nullptr;
    return std::unique_ptr<Win32File>(new Win32File(std::move(handle)));
}

std::uint64_t Win32File::Size() {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool Win32File::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    // In pieces a DWORD can count; each read says where it starts, so nothing depends on a file pointer.
    constexpr std::size_t kPiece = 16 * 1024 * 1024;
    for (std::size_t done = 0; done < into.size();) {
        const DWORD count = static_cast<DWORD>(into.size() - done < kPiece ? into.size() - done : kPiece);
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD read = 0;
        if (!ReadFile(file.get(), into.data() + done, count, &read, &at) || read == 0) return false;
        done += read;
    }
    return true;
}

}  // namespace classdrop
