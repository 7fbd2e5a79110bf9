// Reading parts of a file by offset, so that a large file (a jar of hundreds of megabytes) is
// read only where it matters. The platform opens the file; the readers here stay platform-free.
#pragma once

#include <cstdint>
#include <span>

namespace classdrop {

class RandomAccessFile {
public:
    virtual ~RandomAccessFile() = default;
    // The file's length in bytes.
    virtual std::uint64_t Size() = 0;
    // Fills `into` with the bytes from `offset` on; false if any of them cannot be read.
    virtual bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
};

}  // namespace classdrop
