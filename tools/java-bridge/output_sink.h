#pragma once

#include "text_encoding.h"

#include <windows.h>

#include <string_view>

// One of the bridge's standard handles. A console gets text through WriteConsoleW, so any
// character shows whatever the console's code page; anything else (a file, a pipe) gets the
// bytes unchanged.
class OutputSink {
public:
    explicit OutputSink(HANDLE handle);

    void writeUtf8(std::string_view bytes);
    void writeText(std::wstring_view text);
    // Flushes a character left incomplete at the end of the output.
    void finish();

private:
    void writeToConsole(std::wstring_view text);
    void writeToFile(std::string_view bytes);

    HANDLE handle_;  // a standard handle: borrowed, not owned
    bool isConsole_;
    Utf8ChunkDecoder decoder_;
};
