// Reads the name a compiled class declares for itself (its binary name, such as
// "com/example/Hello") from the bytes of a class file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace classdrop {

enum class ClassFileProblem {
    None,
    NotAClassFile,     // the file does not start with the class-file magic number
    Truncated,         // the file ends before this_class
    Malformed,         // an unknown constant tag, an index out of range, or bad modified UTF-8
    ModuleDescriptor,  // module-info.class: it declares a module, not a class to run
};

struct ClassFileName {
    std::wstring BinaryName;  // UTF-16 code units, '/' between packages; empty on a problem
    ClassFileProblem Problem = ClassFileProblem::None;
    bool operator==(const ClassFileName&) const = default;
};

// Every count and index in the file is checked against what the file holds before it is used.
ClassFileName ReadClassFileName(std::span<const std::uint8_t> bytes);

}  // namespace classdrop
