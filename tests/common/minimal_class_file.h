// The smallest class file that declares a given binary name ("com/example/Hello"): what the
// tests drop on the launcher where the class's content does not matter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace classdrop::fixtures {

// Modified UTF-8: NUL as two bytes, characters outside the BMP as two three-byte surrogates.
inline std::vector<std::uint8_t> ModifiedUtf8(const std::wstring& text) {
    std::vector<std::uint32_t> units;
    for (wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code > 0xFFFF) {
            units.push_back(0xD800 + ((code - 0x10000) >> 10));
            units.push_back(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units.push_back(code);
        }
    }
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t unit : units) {
        if (unit != 0 && unit < 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(unit));
        } else if (unit < 0x800) {
            bytes.push_back(static_cast<std::uint8_t>(0xC0 | (unit >> 6)));
            bytes.push_back(static_cast<std::uint8_t>(0x80 | (unit & 0x3F)));
        } else {
            bytes.push_back(static_cast<std::uint8_t>(0xE0 | (unit >> 12)));
            bytes.push_back(static_cast<std::uint8_t>(0x80 | ((unit >> 6) & 0x3F)));
            bytes.push_back(static_cast<std::uint8_t>(0x80 | (unit & 0x3F)));
        }
    }
    return bytes;
}

inline std::vector<std::uint8_t> MinimalClassFile(const std::wstring& binaryName) {
    const std::vector<std::uint8_t> name = ModifiedUtf8(binaryName);
    // Magic, version 61.0 (Java 17), a pool of #1 Utf8 name and #2 Class #1.
    std::vector<std::uint8_t> bytes = {0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 61, 0, 3, 1,
                                       static_cast<std::uint8_t>(name.size() >> 8),
                                       static_cast<std::uint8_t>(name.size())};
    for (std::uint8_t byte : name) bytes.push_back(byte);
    // #2 Class -> #1; public super; this_class #2; super_class none; no interfaces, fields,
    // methods or attributes.
    for (std::uint8_t byte : {7, 0, 1, 0, 0x21, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(byte);
    return bytes;
}

// The same class file marked with another class-file version (big-endian minor, then major, at
// offsets 4 to 7), as the compiler of that release writes it; a minor of 0xFFFF marks preview
// features.
inline std::vector<std::uint8_t> MinimalClassFile(const std::wstring& binaryName, std::uint16_t major,
                                                  std::uint16_t minor = 0) {
    std::vector<std::uint8_t> bytes = MinimalClassFile(binaryName);
    bytes[4] = static_cast<std::uint8_t>(minor >> 8);
    bytes[5] = static_cast<std::uint8_t>(minor);
    bytes[6] = static_cast<std::uint8_t>(major >> 8);
    bytes[7] = static_cast<std::uint8_t>(major);
    return bytes;
}

// A class file that declares `binaryName` and refers to each of `references` by a class entry,
// as a class does to the classes it uses.
inline std::vector<std::uint8_t> ClassFileReferring(const std::wstring& binaryName,
                                                    const std::vector<std::wstring>& references) {
    std::vector<std::uint8_t> bytes = {0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 61};
    const std::size_t count = 3 + 2 * references.size();
    bytes.push_back(static_cast<std::uint8_t>(count >> 8));
    bytes.push_back(static_cast<std::uint8_t>(count));
    const auto add = [&](const std::wstring& name, std::size_t index) {
        const std::vector<std::uint8_t> utf8 = ModifiedUtf8(name);
        bytes.push_back(1);
        bytes.push_back(static_cast<std::uint8_t>(utf8.size() >> 8));
        bytes.push_back(static_cast<std::uint8_t>(utf8.size()));
        bytes.insert(bytes.end(), utf8.begin(), utf8.end());
        bytes.push_back(7);  // a class entry naming the Utf8 entry just written
        bytes.push_back(static_cast<std::uint8_t>(index >> 8));
        bytes.push_back(static_cast<std::uint8_t>(index));
    };
    add(binaryName, 1);  // #1 and #2: this class
    for (std::size_t i = 0; i < references.size(); ++i) add(references[i], 3 + 2 * i);
    for (std::uint8_t byte : {0, 0x21, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(byte);
    return bytes;
}

}  // namespace classdrop::fixtures
