#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "version_block.h"

namespace classdrop {
namespace {

// A version resource as the resource compiler lays it out: the header, "VS_VERSION_INFO", padding,
// then VS_FIXEDFILEINFO.
std::vector<std::uint8_t> VersionResource(std::uint16_t major, std::uint16_t minor, std::uint32_t signature = 0xFEEF04BD,
                                          std::uint16_t valueLength = 52) {
    std::vector<std::uint8_t> bytes;
    const auto put16 = [&](std::uint32_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    const auto put32 = [&](std::uint32_t value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    };
    put16(92);       // wLength
    put16(valueLength);  // wValueLength: the fixed block's size
    put16(0);        // wType: binary
    for (const char c : std::string_view("VS_VERSION_INFO")) put16(static_cast<std::uint8_t>(c));
    put16(0);
    put16(0);  // padding to 32 bits
    put32(signature);
    put32(0x00010000);
    put32(static_cast<std::uint32_t>(major) << 16 | minor);  // dwFileVersionMS
    put32(3920u << 16 | 8);                                  // dwFileVersionLS
    for (int i = 0; i < 9; ++i) put32(0);
    return bytes;
}

TEST(ReadFileVersion, ReadsTheFixedBlock) {
    EXPECT_EQ(ReadFileVersion(VersionResource(8, 0)), (FileVersion{8, 0}));
    EXPECT_EQ(ReadFileVersion(VersionResource(21, 3)), (FileVersion{21, 3}));
    EXPECT_EQ(ReadFileVersion(VersionResource(8, 0, 0xFEEF04BC)), std::nullopt);
    const std::vector<std::uint8_t> whole = VersionResource(8, 0);
    EXPECT_EQ(ReadFileVersion(std::span(whole.data(), whole.size() - 1)), std::nullopt);
}

// The fixed block is the key's value: a value shorter than the block (none at all, as a resource
// without one says) holds no version, whatever bytes follow.
TEST(ReadFileVersion, GivesNoVersionWhenTheValueIsNoWholeFixedBlock) {
    for (const std::uint16_t valueLength : {0, 51}) {
        SCOPED_TRACE(testing::Message() << "value length " << valueLength);
        EXPECT_EQ(ReadFileVersion(VersionResource(17, 0, 0xFEEF04BD, valueLength)), std::nullopt);
    }
}

}  // namespace
}  // namespace classdrop
