#pragma once

#include <string>
#include <string_view>

// UTF-16 <-> UTF-8. Invalid input becomes U+FFFD rather than an error: this is display text.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view bytes);

// Decodes UTF-8 that arrives in arbitrary chunks (as the bytes of a growing file are read),
// holding back a character whose bytes are split across two chunks.
class Utf8ChunkDecoder {
public:
    std::wstring Decode(std::string_view chunk);
    // Whatever is still held back (a truncated character at the very end).
    std::wstring Finish();

private:
    std::string pending;
};
