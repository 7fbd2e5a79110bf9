// A zip file's central directory and its entries, read from the end of the file with a bound on
// every count, size and offset, without reading the entries nobody asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "random_access_file.h"

namespace classdrop {

struct ZipEntry {
    std::uint16_t Method = 0;  // 0 stored, 8 deflated
    std::uint16_t Flags = 0;
    std::uint64_t CompressedSize = 0;
    std::uint64_t Size = 0;
    std::uint64_t LocalHeaderOffset = 0;
};

class ZipDirectory {
public:
    // The most central-directory bytes read: a jar of 50,000 entries has about 4 MB of them.
    static constexpr std::uint64_t kMostDirectoryBytes = 64 * 1024 * 1024;

    // Reads the end-of-directory record (zip64 too) and the central directory; nothing when the
    // file is not a zip file this reader can make sense of.
    static std::optional<ZipDirectory> Read(RandomAccessFile& file);

    // The last entry whose name (the bytes as stored) passes `matches`, as java.util.zip takes
    // the last of several entries of one name; nothing when there is none.
    std::optional<ZipEntry> FindLast(const std::function<bool(std::string_view)>& matches) const;

    // The first `mostBytes` bytes of the entry's content (fewer when it is shorter), inflated if
    // need be; nothing when the entry is encrypted, of another method or damaged. Reads only the
    // entry's local header and as much of its data as those bytes need.
    static std::optional<std::vector<std::uint8_t>> Extract(RandomAccessFile& file, const ZipEntry& entry,
                                                            std::size_t mostBytes);

private:
    explicit ZipDirectory(std::vector<std::uint8_t> bytes) : directory(std::move(bytes)) {}
    std::vector<std::uint8_t> directory;  // checked: every record lies whole within it
};

}  // namespace classdrop
