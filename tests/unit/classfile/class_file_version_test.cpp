#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "class_file_version.h"
#include "embedded_files.h"

namespace classdrop {
namespace {

TEST(ReadClassFileVersion, ReadsBytesFourToSeven) {
    const std::span<const std::uint8_t> hello = fixtures::EmbeddedFile("Hello");
    // The fixtures are compiled by the build's JDK 17.
    EXPECT_EQ(ReadClassFileVersion(hello), (ClassFileVersion{61, 0}));
    const std::vector<std::uint8_t> preview = {0xCA, 0xFE, 0xBA, 0xBE, 0xFF, 0xFF, 0x00, 0x41};
    EXPECT_EQ(ReadClassFileVersion(preview), (ClassFileVersion{65, 0xFFFF}));
    EXPECT_EQ(ReadClassFileVersion(std::span(preview.data(), 7)), std::nullopt);
    const std::vector<std::uint8_t> notAClass = {'P', 'K', 3, 4, 0, 0, 0, 61};
    EXPECT_EQ(ReadClassFileVersion(notAClass), std::nullopt);
}

}  // namespace
}  // namespace classdrop
