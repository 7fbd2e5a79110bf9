#include "output_sink.h"

namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

}  // namespace

OutputSink::OutputSink(HANDLE standardHandle) : handle(standardHandle), isConsole(IsConsole(standardHandle)) {}

void OutputSink::WriteUtf8(std::string_view bytes) {
    if (isConsole) {
        WriteToConsole(decoder.Decode(bytes));
    } else {
        WriteToFile(bytes);
    }
}

void OutputSink::WriteText(std::wstring_view text) {
    if (isConsole) {
        WriteToConsole(text);
    } else {
        WriteToFile(ToUtf8(text));
    }
}

void OutputSink::Finish() {
    if (isConsole) {
        WriteToConsole(decoder.Finish());
    }
}

void OutputSink::WriteToConsole(std::wstring_view text) {
    // Older consoles refuse single writes beyond a few tens of kilobytes.
    constexpr std::size_t kPieceLength = 8192;
    while (!text.empty()) {
        const std::wstring_view piece = text.substr(0, kPieceLength);
        DWORD written = 0;
        if (!WriteConsoleW(handle, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr)
            || written == 0) {
            return;  // the console is gone; nobody is left to tell
        }
        text.remove_prefix(written);
    }
}

void OutputSink::WriteToFile(std::string_view bytes) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return;  // started without this standard handle
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
            || written == 0) {
            return;  // the reader has gone away (e.g. a closed pipe)
        }
        bytes.remove_prefix(written);
    }
}
