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
// left out (an array of a class counts as that class). The text of a String constant is not read
// as a type, however it looks (javac shares one Utf8 constant between equal texts, so a string
// equal to a descriptor hides that descriptor; an annotation's string value, which no String
// constant holds, is read like a descriptor). Nothing when the bytes are not a class file whose
// constant pool and this_class can be read whole, or when a Class or String constant names no
// Utf8 constant or a Utf8 constant is not modified UTF-8: every count and index is checked
// against the bytes before it is used.
std::optional<std::vector<std::wstring>> ReadClassReferences(std::span<const std::uint8_t> bytes);

}  // namespace classdrop
