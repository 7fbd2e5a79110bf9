// libstdc++'s default handler for an uncaught exception writes the exception's demangled type name
// to standard error, which a GUI program does not have. Defining the handler here ends the process
// the same way without that message, and keeps the demangler (about 46 KB) out of the executable.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
