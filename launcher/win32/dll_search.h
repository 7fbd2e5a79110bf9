#pragma once

namespace classdrop {

// Lets DLLs load from the system folder only, not from the launcher's own folder (a Downloads
// folder, perhaps, with a planted DLL beside a downloaded launcher). SetDefaultDllDirectories is
// looked up at run time: a Windows 7 without its update does not have it, and must still start.
void RestrictDllSearchToSystemFolder();

}  // namespace classdrop
