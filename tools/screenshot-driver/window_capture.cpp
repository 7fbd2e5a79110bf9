/*
 * Copies the screen pixels under a window's rectangle into a 24-bit DIB section and writes them as
 * a BMP file: file header, info header, then the pixel rows. The screen device context, the memory
 * device context and the bitmap each sit in a small owning wrapper, so each one is released on
 * every exit path, including the throws.
 */
#include "window_capture.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace classdrop::screenshots {
namespace {

// Holds the whole-screen device context from GetDC(nullptr). Copying is deleted, so the context is
// released exactly once.
struct ScreenDc {
    HDC Dc = GetDC(nullptr);
    ScreenDc() = default;
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    ~ScreenDc() { ReleaseDC(nullptr, Dc); }
};

struct DcDeleter {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
struct ObjectDeleter {
    void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};

}  // namespace

void SaveWindowAsBmp(HWND window, const std::wstring& path) {
    RECT area{};
    if (!GetWindowRect(window, &area)) {
        throw std::runtime_error("the window is gone");
    }
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;

    // Rows of 24-bit pixels are padded to four bytes; bottom-up, as a BMP file stores them.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    // Each row is rounded up to a multiple of four bytes: width 101 gives 303 bytes, padded to
    // 304.
    const DWORD rowSize = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    format.bmiHeader.biSizeImage = rowSize * static_cast<DWORD>(height);

    const ScreenDc screen;
    // The memory device context is the BitBlt target that the bitmap is selected into.
    const std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter> memory(CreateCompatibleDC(screen.Dc));
    void* pixels = nullptr;
    const std::unique_ptr<void, ObjectDeleter> bitmap(
        CreateDIBSection(screen.Dc, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
    // pixels points at the memory of the DIB section, which is later written to the file directly.
    if (!memory || !bitmap || pixels == nullptr) {
        throw std::runtime_error("cannot make a bitmap of the window's size");
    }
    const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
    const bool copied = BitBlt(memory.get(), 0, 0, width, height, screen.Dc, area.left, area.top, SRCCOPY) != FALSE;
    // GdiFlush makes sure GDI has finished drawing into the DIB before its memory is read.
    GdiFlush();
    // The previous object is put back before the wrappers delete the device context and the
    // bitmap, because a bitmap still selected into a device context should not be deleted.
    SelectObject(memory.get(), previous);
    if (!copied) {
        throw std::runtime_error("cannot read the screen");
    }

    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;   // "BM"
    // The pixels follow the two headers directly; a 24-bit image has no colour table.
    header.bfOffBits = sizeof header + sizeof format.bmiHeader;
    header.bfSize = header.bfOffBits + format.bmiHeader.biSizeImage;
    std::ofstream file(path.c_str(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(&format.bmiHeader), sizeof format.bmiHeader);
    file.write(static_cast<const char*>(pixels), format.bmiHeader.biSizeImage);
    // The stream state is checked once, after all three writes, because a failure in any write
    // leaves the state failed.
    if (!file) {
        throw std::runtime_error("cannot write the picture");
    }
}

}  // namespace classdrop::screenshots
