// Turns fuzzer bytes into UTF-16 code units, two bytes each, as the launcher sees text on Windows:
// any unit may come, lone surrogates included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace classdrop::fuzz {

inline std::wstring CodeUnits(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    }
    return text;
}

// Splits the text at its NUL code units into up to `count` fields (the last takes the rest).
inline std::vector<std::wstring> Fields(const std::wstring& text, std::size_t count) {
    std::vector<std::wstring> fields(1);
    for (wchar_t c : text) {
        if (c == L'\0' && fields.size() < count) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    fields.resize(count);
    return fields;
}

}  // namespace classdrop::fuzz
