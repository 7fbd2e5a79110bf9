// The constant pool of a class file: where each entry lies and what kind it is, read with every
// count and length checked against the bytes, and the text of its UTF-8 entries.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace classdrop {

// Constant-pool tags, from the class-file format. Unusable marks slot 0 and the slot after a Long
// or a Double, which no constant may name.
enum class ConstantTag : std::uint8_t {
    Unusable = 0,
    Utf8 = 1,
    Integer = 3,
    Float = 4,
    Long = 5,
    Double = 6,
    Class = 7,
    String = 8,
    FieldRef = 9,
    MethodRef = 10,
    InterfaceMethodRef = 11,
    NameAndType = 12,
    MethodHandle = 15,
    MethodType = 16,
    Dynamic = 17,
    InvokeDynamic = 18,
    Module = 19,
    Package = 20,
};

enum class ConstantPoolProblem {
    None,
    NotAClassFile,  // no class-file magic number
    Truncated,      // the bytes end inside the header or the pool
    Malformed,      // an unknown constant tag
};

struct ConstantPool {
    struct Entry {
        ConstantTag Tag = ConstantTag::Unusable;
        std::size_t Offset = 0;  // of the bytes after the tag
    };

    std::span<const std::uint8_t> Bytes;  // the whole class file
    std::vector<Entry> Entries;           // indexed as the class file indexes them, from 1
    std::size_t End = 0;                  // offset of the access flags, just after the pool
    ConstantPoolProblem Problem = ConstantPoolProblem::None;

    // The two bytes at an offset of the class file (after the pool: the access flags, this_class).
    std::optional<std::uint16_t> U2At(std::size_t offset) const;
    // The kind of entry `index`: Unusable when there is no such entry.
    ConstantTag TagOf(std::uint32_t index) const;
    // The entry that entry `index`, of kind `tag`, names in its first two bytes (a Class's or a
    // String's Utf8 entry, ...), when that entry is of kind `target`.
    std::optional<std::uint16_t> Names(std::uint32_t index, ConstantTag tag, ConstantTag target) const;
    // The text of Utf8 entry `index` in UTF-16 code units; nothing when it is not a Utf8 entry or
    // its bytes are not modified UTF-8.
    std::optional<std::wstring> Utf8Text(std::uint32_t index) const;
};

// Reads the magic number, the versions and the pool. On a problem, Entries and End are empty.
ConstantPool ReadConstantPool(std::span<const std::uint8_t> bytes);

}  // namespace classdrop
