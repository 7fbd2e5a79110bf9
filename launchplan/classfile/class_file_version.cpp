#include "class_file_version.h"

namespace classdrop {

std::optional<ClassFileVersion> ReadClassFileVersion(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || bytes[0] != 0xCA || bytes[1] != 0xFE || bytes[2] != 0xBA || bytes[3] != 0xBE) {
        return std::nullopt;
    }
    return ClassFileVersion{static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]),
                            static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5])};
}

}  // namespace classdrop
