// The class-file format version a compiled class carries: which Java release made it, and
// whether it uses that release's preview features.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace classdrop {

struct ClassFileVersion {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    bool operator==(const ClassFileVersion&) const = default;
};

// The version in bytes 4 to 7 of a class file; nothing without the magic number and those bytes.
std::optional<ClassFileVersion> ReadClassFileVersion(std::span<const std::uint8_t> bytes);

}  // namespace classdrop
