// libstdc++'s default handler for an uncaught exception writes the exception's demangled type name
// to standard error, which a GUI program does not have. Defining the handler here ends the process
// without that message, and keeps the demangler (about 46 KB) out of the executable. It ends with
// an exit code of its own: abort's 3 would read as "the launch script could not be written".
#include <windows.h>

#include "exit_codes.h"

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(classdrop::ExitCode::InternalFault));
    __builtin_unreachable();
}

}  // namespace __gnu_cxx
