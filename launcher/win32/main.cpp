#include <windows.h>

#include "dll_search.h"
#include "run_launcher.h"
#include "win32_platform.h"

// A GUI-subsystem program without a window: the run shows at most an error box, and returning
// from here ends the process with the run's exit code.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    classdrop::RestrictDllSearchToSystemFolder();
    classdrop::Win32Platform platform;
    return static_cast<int>(classdrop::RunLauncher(platform));
}
