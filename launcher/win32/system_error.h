#pragma once

#include "launcher_platform.h"

namespace classdrop {

// The last error of the calling thread with the system's text for it. Call it on the line after
// the call that failed, before anything else can overwrite the error number.
SystemError LastSystemError();

}  // namespace classdrop
