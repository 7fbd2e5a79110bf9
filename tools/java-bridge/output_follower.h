#pragma once

#include "output_sink.h"

#include <chrono>
#include <string>

// Copies what the host's java appends to `outputFile` into `sink` as it arrives, until
// `doneFile` appears and the output is drained; returns the exit code written there.
// Throws BridgeError, also when `doneFile` has not appeared within `limit`.
int FollowUntilDone(const std::wstring& outputFile, const std::wstring& doneFile, OutputSink& sink,
                    std::chrono::milliseconds limit);
