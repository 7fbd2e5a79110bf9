#include "output_follower.h"

#include "bridge_error.h"
#include "unique_handle.h"

#include <windows.h>

#include <charconv>

namespace {

constexpr DWORD kPollInterval = 50;  // milliseconds

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The output file as soon as the script has created it; empty before that.
UniqueHandle OpenIfCreated(const std::wstring& path) {
    // The shell keeps writing (and the work folder is later deleted) while this is open.
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            throw BridgeError::FromSystem(L"could not open java's output", path, error);
        }
    }
    return file;
}

// Passes on everything appended since the last call (the file position remembers where that was).
void CopyNewBytes(HANDLE file, const std::wstring& path, OutputSink& sink) {
    char buffer[64 * 1024];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(file, buffer, sizeof(buffer), &count, nullptr)) {
            throw BridgeError::FromSystem(L"could not read java's output", path, GetLastError());
        }
        if (count == 0) {
            return;
        }
        sink.WriteUtf8(std::string_view(buffer, count));
    }
}

int ReadExitCode(const std::wstring& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        throw BridgeError::FromSystem(L"could not open java's exit code", path, GetLastError());
    }
    char text[32];
    DWORD count = 0;
    if (!ReadFile(file.Get(), text, sizeof(text), &count, nullptr)) {
        throw BridgeError::FromSystem(L"could not read java's exit code", path, GetLastError());
    }
    int code = 0;
    const auto [end, error] = std::from_chars(text, text + count, code);
    if (error != std::errc{} || end == text) {
        throw BridgeError(L"java's exit code is not a number: " + path);
    }
    return code;
}

}  // namespace

int FollowUntilDone(const std::wstring& outputFile, const std::wstring& doneFile, OutputSink& sink,
                    std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    UniqueHandle output;
    for (;;) {
        // Checked before draining: once the code exists, java has exited and its output is
        // complete, so the drain that follows gets all of it.
        const bool done = FileExists(doneFile);
        if (!output) {
            output = OpenIfCreated(outputFile);
        }
        if (output) {
            CopyNewBytes(output.Get(), outputFile, sink);
        }
        if (done) {
            sink.Finish();
            return ReadExitCode(doneFile);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            sink.Finish();
            throw BridgeError(L"java has not finished after "
                              + std::to_wstring(std::chrono::duration_cast<std::chrono::seconds>(limit).count())
                              + L" seconds; giving up waiting for " + doneFile);
        }
        Sleep(kPollInterval);
    }
}
