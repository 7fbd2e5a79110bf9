// The fixed part of a Windows program's version resource (VS_FIXEDFILEINFO).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace classdrop {

struct FileVersion {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    bool operator==(const FileVersion&) const = default;
};

// The file version's first two parts, from the bytes of an RT_VERSION resource: the fixed block
// follows the "VS_VERSION_INFO" key, 32-bit aligned, and starts with the signature 0xFEEF04BD.
std::optional<FileVersion> ReadFileVersion(std::span<const std::uint8_t> resource);

}  // namespace classdrop
