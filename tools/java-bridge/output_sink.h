#pragma once

#include "text_encoding.h"

#include <windows.h>

#include <string_view>

// One of the bridge's standard handles. A console gets text through WriteConsoleW, so any
// character shows whatever the console's code page; anything else (a file, a pipe) gets the
// bytes unchanged.
class OutputSink {
public:
    explicit OutputSink(HANDLE standardHandle);

    void WriteUtf8(std::string_view bytes);
    void WriteText(std::wstring_view text);
    // Flushes a character left incomplete at the end of the output.
    void Finish();

private:
    void WriteToConsole(std::wstring_view text);
    void WriteToFile(std::string_view bytes);

    HANDLE handle;  // a standard handle: borrowed, not owned
    bool isConsole;
    Utf8ChunkDecoder decoder;
};
