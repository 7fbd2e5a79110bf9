// The classes a compiled class refers to, read from its constant pool: its class entries, and the
// class types named in its descriptors and generic signatures (where the types of its fields,
// parameters and annotations appear without a class entry of their own).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace classdrop {

// Binary names ("javafx/application/Application", '/' between packages, '$' before a nested
// class's own name), sorted and each once. The class's own name, primitive types and arrays are
// left out (an array of a class counts as that class). Text in string constants is not read as
// a type, however it looks. Nothing when the bytes are not a class file whose constant pool can
// be read whole: every count and index is checked against the bytes before it is used.
std::optional<std::vector<std::wstring>> ReadClassReferences(std::span<const std::uint8_t> bytes);

}  // namespace classdrop
