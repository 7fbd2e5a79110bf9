#include "version_block.h"

namespace classdrop {
namespace {

constexpr std::uint32_t kSignature = 0xFEEF04BD;
// wLength, wValueLength, wType, then "VS_VERSION_INFO" and its NUL in UTF-16: 6 + 32 bytes,
// padded to 40. The fixed block is the value.
constexpr std::size_t kFixedInfoOffset = 40;
constexpr std::size_t kFixedInfoSize = 52;

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

std::optional<FileVersion> ReadFileVersion(std::span<const std::uint8_t> resource) {
    if (resource.size() < kFixedInfoOffset + kFixedInfoSize) return std::nullopt;
    const std::size_t valueLength = static_cast<std::size_t>(resource[2] | resource[3] << 8);
    if (valueLength < kFixedInfoSize || U32(resource, kFixedInfoOffset) != kSignature) return std::nullopt;
    const std::uint32_t fileVersionHigh = U32(resource, kFixedInfoOffset + 8);
    return FileVersion{static_cast<std::uint16_t>(fileVersionHigh >> 16), static_cast<std::uint16_t>(fileVersionHigh)};
}

}  // namespace classdrop
