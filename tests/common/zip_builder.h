// Zip files made byte by byte, for the cases the jar tool never makes: damaged directories, odd
// methods, comments, zip64 records, many entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop::fixtures {

class ZipBuilder {
public:
    struct Entry {
        std::string Name;
        std::vector<std::uint8_t> Data;  // stored as is
        std::uint16_t Method = 0;
        std::uint16_t Flags = 0;
        std::size_t Size = 0;  // uncompressed; for a stored entry the data's own size is taken
        std::string LocalExtra = {};  // the local header's extra field ("\xFE\xCA\0\0", the jar tool's mark)
        bool Zip64Offset = false;     // the central record's offset overflowed: only it is in a zip64 extra field
    };

    // The end records the archive gets.
    enum class End {
        Classic,
        Zip64,           // and zip64 ones, with every field of the classic record overflowed
        Zip64CountOnly,  // and zip64 ones, with only the classic record's entry count overflowed (65,535 or more)
    };

    ZipBuilder& Add(std::string name, std::string_view content) {
        entries.push_back({std::move(name), {content.begin(), content.end()}, 0, 0, content.size()});
        return *this;
    }
    ZipBuilder& Add(Entry entry) {
        if (entry.Method == 0) entry.Size = entry.Data.size();
        entries.push_back(std::move(entry));
        return *this;
    }

    // The whole file: local headers and data, the central directory, the end record (with a
    // zip64 end record and locator before it when asked) and the comment.
    std::vector<std::uint8_t> Bytes(std::string_view comment = {}, End end = End::Classic) const {
        const bool zip64 = end != End::Classic;
        const bool allOverflowed = end == End::Zip64;
        std::vector<std::uint8_t> out;
        std::vector<std::uint32_t> offsets;
        for (const Entry& entry : entries) {
            offsets.push_back(static_cast<std::uint32_t>(out.size()));
            Put(out, 0x04034b50, 4);
            Put(out, 20, 2);
            Put(out, entry.Flags, 2);
            Put(out, entry.Method, 2);
            Put(out, 0, 4);  // time and date
            Put(out, 0, 4);  // CRC, not checked by the reader
            Put(out, entry.Data.size(), 4);
            Put(out, entry.Size, 4);
            Put(out, entry.Name.size(), 2);
            Put(out, entry.LocalExtra.size(), 2);
            out.insert(out.end(), entry.Name.begin(), entry.Name.end());
            out.insert(out.end(), entry.LocalExtra.begin(), entry.LocalExtra.end());
            out.insert(out.end(), entry.Data.begin(), entry.Data.end());
        }
        const std::size_t directoryOffset = out.size();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            Put(out, 0x02014b50, 4);
            Put(out, 20, 2);
            Put(out, 20, 2);
            Put(out, entry.Flags, 2);
            Put(out, entry.Method, 2);
            Put(out, 0, 4);
            Put(out, 0, 4);
            Put(out, entry.Data.size(), 4);
            Put(out, entry.Size, 4);
            Put(out, entry.Name.size(), 2);
            Put(out, entry.Zip64Offset ? 12 : 0, 2);
            Put(out, 0, 2);
            Put(out, 0, 2);
            Put(out, 0, 2);
            Put(out, 0, 4);
            Put(out, entry.Zip64Offset ? 0xFFFFFFFF : offsets[i], 4);
            out.insert(out.end(), entry.Name.begin(), entry.Name.end());
            if (entry.Zip64Offset) {
                Put(out, 0x0001, 2);
                Put(out, 8, 2);
                Put(out, offsets[i], 8);
            }
        }
        const std::size_t directorySize = out.size() - directoryOffset;
        if (zip64) {
            const std::size_t recordOffset = out.size();
            Put(out, 0x06064b50, 4);
            Put(out, 44, 8);
            Put(out, 45, 2);
            Put(out, 45, 2);
            Put(out, 0, 4);
            Put(out, 0, 4);
            Put(out, entries.size(), 8);
            Put(out, entries.size(), 8);
            Put(out, directorySize, 8);
            Put(out, directoryOffset, 8);
            Put(out, 0x07064b50, 4);
            Put(out, 0, 4);
            Put(out, recordOffset, 8);
            Put(out, 1, 4);
        }
        Put(out, 0x06054b50, 4);
        Put(out, 0, 4);
        Put(out, zip64 ? 0xFFFF : entries.size(), 2);
        Put(out, zip64 ? 0xFFFF : entries.size(), 2);
        Put(out, allOverflowed ? 0xFFFFFFFF : directorySize, 4);
        Put(out, allOverflowed ? 0xFFFFFFFF : directoryOffset, 4);
        Put(out, comment.size(), 2);
        out.insert(out.end(), comment.begin(), comment.end());
        return out;
    }

private:
    static void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<Entry> entries;
};

}  // namespace classdrop::fixtures
