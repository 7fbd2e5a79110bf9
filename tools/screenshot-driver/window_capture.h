#pragma once

#include <windows.h>

#include <string>

namespace classdrop::screenshots {

// Saves what the screen shows of the window (frame and title bar included) as a 24-bit BMP
// file. Throws std::runtime_error when the screen cannot be read or the file cannot be written.
void SaveWindowAsBmp(HWND window, const std::wstring& path);

}  // namespace classdrop::screenshots
