/*
 * Converts between UTF-16 and UTF-8 with the Windows conversion functions and decodes UTF-8 that
 * arrives in pieces. Each Utf8ChunkDecoder::Decode call appends the chunk to pending, decodes up
 * to the last complete character and keeps the incomplete tail for the next call. Finish decodes
 * whatever tail is left.
 */
#include "text_encoding.h"

#include <windows.h>

#include <climits>

namespace {

// Number of bytes at the end of `bytes` that start a character whose remaining bytes
// have not arrived yet (0 when the text ends on a character boundary).
std::size_t IncompleteTailLength(std::string_view bytes) {
    // An incomplete character leaves at most three bytes, because a four-byte character that is
    // missing one byte leaves three.
    const std::size_t lookBack = bytes.size() < 3 ? bytes.size() : 3;
    for (std::size_t count = 1; count <= lookBack; ++count) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - count]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // continuation byte: the lead byte is further back
        }
        // For example, the tail E2 82 reaches the lead byte E2 at count 2. Since needed 3 > 2,
        // those 2 bytes are held back.
        const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return needed > count ? count : 0;
    }
    // Three continuation bytes with no lead byte in reach are not held back and go to the
    // converter as they are.
    return 0;
}

}  // namespace

std::string ToUtf8(std::wstring_view text) {
    // Empty input gives an empty result, and so does input longer than the int the API takes.
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // The first call, made with no buffer, returns the needed size. The second call fills a string
    // of exactly that size.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::wstring FromUtf8(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, text.data(), size);
    return text;
}

std::wstring Utf8ChunkDecoder::Decode(std::string_view chunk) {
    pending.append(chunk);
    // For pending bytes 41 E2 82, complete is 1: only "A" is decoded, and E2 82 wait for the next
    // chunk.
    const std::size_t complete = pending.size() - IncompleteTailLength(pending);
    std::wstring text = FromUtf8(std::string_view(pending).substr(0, complete));
    pending.erase(0, complete);
    return text;
}

std::wstring Utf8ChunkDecoder::Finish() {
    std::wstring text = FromUtf8(pending);
    pending.clear();
    return text;
}
