// The floor of every launcher's cost: a GUI-subsystem program that does nothing. Its start-to-exit
// time is one process start and end, which the launcher pays as well.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return 0;
}
