#include "zip_directory.h"

#include <zlib.h>

#include <algorithm>
#include <span>

namespace classdrop {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint16_t kEncrypted = 0x0001;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

std::uint64_t Le(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = value << 8 | bytes[at + i];
    return value;
}

std::optional<std::vector<std::uint8_t>> ReadRange(RandomAccessFile& file, std::uint64_t offset, std::uint64_t count) {
    const std::uint64_t size = file.Size();
    if (offset > size || count > size - offset) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    if (!file.ReadAt(offset, bytes)) return std::nullopt;
    return bytes;
}

// The longest central record: the fixed part and three fields of at most 65,535 bytes each.
constexpr std::size_t kLongestRecord = kCentralSize + 3 * 0xFFFF;
constexpr std::size_t kPieceBytes = 256 * 1024;
static_assert(kPieceBytes >= kLongestRecord);

struct DirectoryPlace {
    std::uint64_t Entries = 0;
    std::uint64_t Size = 0;
    std::uint64_t Offset = 0;
};

// The zip64 end record, when the classic one says its fields overflowed: its locator lies just
// before the classic record.
std::optional<DirectoryPlace> Zip64Place(RandomAccessFile& file, std::uint64_t endOffset) {
    if (endOffset < kZip64LocatorSize) return std::nullopt;
    const auto locator = ReadRange(file, endOffset - kZip64LocatorSize, kZip64LocatorSize);
    if (!locator || Le(*locator, 0, 4) != kZip64LocatorSignature) return std::nullopt;
    const auto record = ReadRange(file, Le(*locator, 8, 8), kZip64EndSize);
    if (!record || Le(*record, 0, 4) != kZip64EndSignature) return std::nullopt;
    return DirectoryPlace{Le(*record, 32, 8), Le(*record, 40, 8), Le(*record, 48, 8)};
}

// Where the central directory is, from the end record found in the file's last bytes.
std::optional<DirectoryPlace> FindDirectory(RandomAccessFile& file) {
    const std::uint64_t size = file.Size();
    if (size < kEndSize) return std::nullopt;
    const std::uint64_t tailSize = std::min<std::uint64_t>(size, kEndSize + kLongestComment);
    const auto tail = ReadRange(file, size - tailSize, tailSize);
    if (!tail) return std::nullopt;
    // The last signature whose comment length reaches exactly the end of the file.
    for (std::size_t at = tail->size() - kEndSize + 1; at-- > 0;) {
        if (Le(*tail, at, 4) != kEndSignature) continue;
        if (at + kEndSize + Le(*tail, at + 20, 2) != tail->size()) continue;
        DirectoryPlace place{Le(*tail, at + 10, 2), Le(*tail, at + 12, 4), Le(*tail, at + 16, 4)};
        if (place.Entries == 0xFFFF || place.Size == 0xFFFFFFFF || place.Offset == 0xFFFFFFFF) {
            return Zip64Place(file, size - tailSize + at);
        }
        return place;
    }
    return std::nullopt;
}

struct CentralRecord {
    std::string_view Name;
    ZipEntry Entry;
};

enum class RecordState { Whole, Partial, Damaged };

// Whether the bytes from `at` on hold a whole central record, the start of one, or something else.
RecordState StateAt(std::span<const std::uint8_t> directory, std::size_t at, std::size_t& length) {
    const std::size_t available = directory.size() - at;
    if (available < 4) return RecordState::Partial;
    if (Le(directory, at, 4) != kCentralSignature) return RecordState::Damaged;
    if (available < kCentralSize) return RecordState::Partial;
    length = kCentralSize + Le(directory, at + 28, 2) + Le(directory, at + 30, 2) + Le(directory, at + 32, 2);
    return available < length ? RecordState::Partial : RecordState::Whole;
}

// The whole record at `at` (StateAt said so).
CentralRecord RecordAt(std::span<const std::uint8_t> directory, std::size_t at) {
    const std::size_t nameLength = Le(directory, at + 28, 2);
    const std::size_t extraLength = Le(directory, at + 30, 2);
    CentralRecord record;
    record.Name = std::string_view(reinterpret_cast<const char*>(directory.data() + at + kCentralSize), nameLength);
    ZipEntry& entry = record.Entry;
    entry.Flags = static_cast<std::uint16_t>(Le(directory, at + 8, 2));
    entry.Method = static_cast<std::uint16_t>(Le(directory, at + 10, 2));
    entry.CompressedSize = Le(directory, at + 20, 4);
    entry.Size = Le(directory, at + 24, 4);
    entry.LocalHeaderOffset = Le(directory, at + 42, 4);
    // Sizes and offset that overflowed 32 bits are in the zip64 extra field, in this order.
    const bool overflowed = entry.Size == 0xFFFFFFFF || entry.CompressedSize == 0xFFFFFFFF ||
                            entry.LocalHeaderOffset == 0xFFFFFFFF;
    const std::span<const std::uint8_t> extra = directory.subspan(at + kCentralSize + nameLength, overflowed ? extraLength : 0);
    for (std::size_t field = 0; field + 4 <= extra.size();) {
        const std::size_t fieldSize = Le(extra, field + 2, 2);
        if (extra.size() - field - 4 < fieldSize) break;
        if (Le(extra, field, 2) == kZip64ExtraId) {
            std::size_t value = field + 4;
            for (std::uint64_t* wide : {&entry.Size, &entry.CompressedSize, &entry.LocalHeaderOffset}) {
                if (*wide != 0xFFFFFFFF) continue;
                if (value + 8 > field + 4 + fieldSize) break;
                *wide = Le(extra, value, 8);
                value += 8;
            }
        }
        field += 4 + fieldSize;
    }
    return record;
}

// Inflates raw deflate data read in growing pieces, up to `mostBytes` of output.
std::optional<std::vector<std::uint8_t>> Inflate(RandomAccessFile& file, std::uint64_t offset,
                                                 std::uint64_t compressedSize, std::size_t mostBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> output(mostBytes);
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    std::uint64_t consumed = 0;
    std::size_t piece = 4096;
    int status = Z_OK;
    while (stream.avail_out > 0 && status != Z_STREAM_END) {
        if (consumed >= compressedSize) break;
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(piece, compressedSize - consumed));
        std::vector<std::uint8_t> input(count);
        if (!file.ReadAt(offset + consumed, input)) break;
        consumed += count;
        piece = std::min<std::size_t>(piece * 4, 1024 * 1024);
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(input.size());
        while (stream.avail_in > 0 && stream.avail_out > 0) {
            status = inflate(&stream, Z_NO_FLUSH);
            if (status == Z_STREAM_END) break;
            if (status != Z_OK) {
                inflateEnd(&stream);
                return std::nullopt;
            }
        }
    }
    const bool complete = stream.avail_out == 0 || status == Z_STREAM_END;
    output.resize(output.size() - stream.avail_out);
    inflateEnd(&stream);
    if (!complete) return std::nullopt;
    return output;
}

}  // namespace

std::optional<ZipDirectory> ZipDirectory::Locate(RandomAccessFile& file) {
    const std::optional<DirectoryPlace> place = FindDirectory(file);
    if (!place || place->Size > kMostDirectoryBytes || place->Entries > place->Size / kCentralSize) {
        return std::nullopt;
    }
    const std::uint64_t size = file.Size();
    if (place->Offset > size || place->Size > size - place->Offset) return std::nullopt;
    return ZipDirectory(Place{place->Entries, place->Size, place->Offset});
}

ZipSearch ZipDirectory::FindLast(RandomAccessFile& file, const std::function<bool(std::string_view)>& matches) const {
    ZipSearch search;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(place.Size, kPieceBytes)));
    std::uint64_t read = 0;    // of the directory, into the buffer
    std::size_t filled = 0;    // bytes in the buffer
    std::size_t at = 0;        // the next record's start in the buffer
    for (std::uint64_t entry = 0; entry < place.Entries;) {
        std::size_t length = 0;
        const std::span<const std::uint8_t> held(buffer.data(), filled);
        switch (StateAt(held, at, length)) {
            case RecordState::Damaged: return search;
            case RecordState::Whole: {
                const CentralRecord record = RecordAt(held, at);
                if (matches(record.Name)) search.Found = record.Entry;
                at += length;
                ++entry;
                continue;
            }
            case RecordState::Partial: break;
        }
        // The rest of the buffer to its front, and the next piece after it.
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(at), buffer.begin() + static_cast<std::ptrdiff_t>(filled),
                  buffer.begin());
        filled -= at;
        at = 0;
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size() - filled, place.Size - read));
        if (count == 0 || !file.ReadAt(place.Offset + read, std::span(buffer.data() + filled, count))) {
            search.Found.reset();
            return search;  // the directory ends inside a record
        }
        filled += count;
        read += count;
    }
    search.Intact = true;
    return search;
}

std::optional<std::vector<std::uint8_t>> ZipDirectory::Extract(RandomAccessFile& file, const ZipEntry& entry,
                                                               std::size_t mostBytes) {
    if (entry.Flags & kEncrypted) return std::nullopt;
    const auto local = ReadRange(file, entry.LocalHeaderOffset, kLocalSize);
    if (!local || Le(*local, 0, 4) != kLocalSignature) return std::nullopt;
    const std::uint64_t dataOffset = entry.LocalHeaderOffset + kLocalSize + Le(*local, 26, 2) + Le(*local, 28, 2);
    const std::uint64_t size = file.Size();
    if (dataOffset > size || entry.CompressedSize > size - dataOffset) return std::nullopt;
    if (entry.Method == kStored) {
        if (entry.Size != entry.CompressedSize) return std::nullopt;
        return ReadRange(file, dataOffset, std::min<std::uint64_t>(entry.Size, mostBytes));
    }
    if (entry.Method != kDeflated) return std::nullopt;
    return Inflate(file, dataOffset, entry.CompressedSize, static_cast<std::size_t>(std::min<std::uint64_t>(entry.Size, mostBytes)));
}

}  // namespace classdrop
