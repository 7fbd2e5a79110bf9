#include "output_sink.h"

namespace {

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

}  // namespace

OutputSink::OutputSink(HANDLE handle) : handle_(handle), isConsole_(isConsole(handle)) {}

void OutputSink::writeUtf8(std::string_view bytes)
{
    if (isConsole_) {
        writeToConsole(decoder_.decode(bytes));
    } else {
        writeToFile(bytes);
    }
}

void OutputSink::writeText(std::wstring_view text)
{
    if (isConsole_) {
        writeToConsole(text);
    } else {
        writeToFile(toUtf8(text));
    }
}

void OutputSink::finish()
{
    if (isConsole_) {
        writeToConsole(decoder_.finish());
    }
}

void OutputSink::writeToConsole(std::wstring_view text)
{
    // Older consoles refuse single writes beyond a few tens of kilobytes.
    constexpr std::size_t pieceLength = 8192;
    while (!text.empty()) {
        const std::wstring_view piece = text.substr(0, pieceLength);
        DWORD written = 0;
        if (!WriteConsoleW(handle_, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr)
            || written == 0) {
            return;  // the console is gone; nobody is left to tell
        }
        text.remove_prefix(written);
    }
}

void OutputSink::writeToFile(std::string_view bytes)
{
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
        return;  // started without this standard handle
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
            || written == 0) {
            return;  // the reader has gone away (e.g. a closed pipe)
        }
        bytes.remove_prefix(written);
    }
}
