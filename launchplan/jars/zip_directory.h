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

// What a pass through the central directory found.
struct ZipSearch {
    bool Intact = false;             // every record lies whole within the directory, as many as it says
    std::optional<ZipEntry> Found;   // the last entry whose name matched
};

class ZipDirectory {
public:
    // The most central-directory bytes accepted: a jar of 50,000 entries has about 4 MB of them.
    static constexpr std::uint64_t kMostDirectoryBytes = 64 * 1024 * 1024;

    // Where the central directory is, from the end record (zip64 too) in the file's last 64 KiB;
    // nothing when the file is not a zip file this reader can make sense of.
    static std::optional<ZipDirectory> Locate(RandomAccessFile& file);

    // One pass through the directory, read in pieces of at most 256 KiB into one buffer (a large
    // jar's directory is megabytes: reading it whole would cost the memory and its page faults):
    // the last entry whose name (the bytes as stored) passes `matches`, as java.util.zip takes
    // the last of several entries of one name.
    ZipSearch FindLast(RandomAccessFile& file, const std::function<bool(std::string_view)>& matches) const;

    // The first `mostBytes` bytes of the entry's content (fewer when it is shorter), inflated if
    // need be; nothing when the entry is encrypted, of another method or damaged. Reads only the
    // entry's local header and as much of its data as those bytes need.
    static std::optional<std::vector<std::uint8_t>> Extract(RandomAccessFile& file, const ZipEntry& entry,
                                                            std::size_t mostBytes);

private:
    struct Place {
        std::uint64_t Entries = 0;
        std::uint64_t Size = 0;
        std::uint64_t Offset = 0;
    };
    explicit ZipDirectory(Place directoryPlace) : place(directoryPlace) {}
    Place place;
};

}  // namespace classdrop
