// Fixture files compiled into the test program (see embed_files.py).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace classdrop::fixtures {

// The bytes of the named fixture; empty when there is none of that name.
std::span<const std::uint8_t> EmbeddedFile(std::string_view name);
// The jars the jar tool made, likewise.
std::span<const std::uint8_t> EmbeddedJar(std::string_view name);

}  // namespace classdrop::fixtures
