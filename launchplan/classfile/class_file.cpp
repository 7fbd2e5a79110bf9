#include "class_file.h"

#include <optional>
#include <vector>

namespace classdrop {
namespace {

constexpr std::uint32_t kMagic = 0xCAFEBABE;
constexpr std::uint16_t kAccModule = 0x8000;

// Constant-pool tags, from the class-file format.
enum Tag : std::uint8_t {
    kUtf8 = 1,
    kInteger = 3,
    kFloat = 4,
    kLong = 5,
    kDouble = 6,
    kClass = 7,
    kString = 8,
    kFieldRef = 9,
    kMethodRef = 10,
    kInterfaceMethodRef = 11,
    kNameAndType = 12,
    kMethodHandle = 15,
    kMethodType = 16,
    kDynamic = 17,
    kInvokeDynamic = 18,
    kModule = 19,
    kPackage = 20,
};

// Bytes after the tag, for the entries of fixed size.
std::optional<std::size_t> FixedEntrySize(std::uint8_t tag) {
    switch (tag) {
        case kClass: case kString: case kMethodType: case kModule: case kPackage: return 2;
        case kMethodHandle: return 3;
        case kInteger: case kFloat: case kFieldRef: case kMethodRef: case kInterfaceMethodRef:
        case kNameAndType: case kDynamic: case kInvokeDynamic: return 4;
        case kLong: case kDouble: return 8;
        default: return std::nullopt;
    }
}

// A cursor that never reads past the end: a short read sets the failure and yields zero.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    std::size_t Position() const { return position_; }

    std::uint32_t U1() { return Take(1); }
    std::uint32_t U2() { return Take(2); }
    std::uint32_t U4() { return Take(4); }
    void Skip(std::size_t count) {
        if (bytes_.size() - position_ < count) {
            ok_ = false;
            position_ = bytes_.size();
            return;
        }
        position_ += count;
    }

private:
    std::uint32_t Take(std::size_t count) {
        if (bytes_.size() - position_ < count) {
            ok_ = false;
            position_ = bytes_.size();
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes_[position_ + i];
        position_ += count;
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

// Decodes modified UTF-8 into UTF-16 code units: NUL is two bytes, and characters outside the
// BMP arrive as two three-byte surrogates, so each sequence gives exactly one code unit.
std::optional<std::wstring> DecodeModifiedUtf8(std::span<const std::uint8_t> bytes) {
    std::wstring text;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint8_t lead = bytes[i];
        auto continuation = [&](std::size_t at) { return at < bytes.size() && (bytes[at] & 0xC0) == 0x80; };
        if (lead != 0 && lead < 0x80) {
            text += static_cast<wchar_t>(lead);
            i += 1;
        } else if ((lead & 0xE0) == 0xC0 && continuation(i + 1)) {
            text += static_cast<wchar_t>(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && continuation(i + 1) && continuation(i + 2)) {
            text += static_cast<wchar_t>(((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
            i += 3;
        } else {
            return std::nullopt;  // a raw NUL, a four-byte form, or a broken sequence
        }
    }
    return text;
}

struct PoolEntry {
    std::uint8_t Tag = 0;
    std::size_t Offset = 0;  // of the bytes after the tag
};

}  // namespace

ClassFileName ReadClassFileName(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    if (reader.U4() != kMagic || !reader.Ok()) return {L"", ClassFileProblem::NotAClassFile};
    reader.Skip(4);  // minor and major version
    const std::uint32_t poolCount = reader.U2();
    if (!reader.Ok()) return {L"", ClassFileProblem::Truncated};

    // Slot 0 is unused; Long and Double take two slots, the second one unusable.
    std::vector<PoolEntry> pool(poolCount == 0 ? 1 : poolCount);
    for (std::uint32_t index = 1; index < poolCount; ++index) {
        const std::uint8_t tag = static_cast<std::uint8_t>(reader.U1());
        if (!reader.Ok()) return {L"", ClassFileProblem::Truncated};
        pool[index] = {tag, reader.Position()};
        if (tag == kUtf8) {
            reader.Skip(reader.U2());
        } else if (const std::optional<std::size_t> size = FixedEntrySize(tag)) {
            reader.Skip(*size);
            if (tag == kLong || tag == kDouble) ++index;
        } else {
            return {L"", ClassFileProblem::Malformed};
        }
        if (!reader.Ok()) return {L"", ClassFileProblem::Truncated};
    }

    const std::uint32_t accessFlags = reader.U2();
    const std::uint32_t thisClass = reader.U2();
    if (!reader.Ok()) return {L"", ClassFileProblem::Truncated};
    if (accessFlags & kAccModule) return {L"", ClassFileProblem::ModuleDescriptor};

    if (thisClass == 0 || thisClass >= pool.size() || pool[thisClass].Tag != kClass) {
        return {L"", ClassFileProblem::Malformed};
    }
    Reader classEntry(bytes.subspan(pool[thisClass].Offset));
    const std::uint32_t nameIndex = classEntry.U2();
    if (nameIndex == 0 || nameIndex >= pool.size() || pool[nameIndex].Tag != kUtf8) {
        return {L"", ClassFileProblem::Malformed};
    }
    Reader nameEntry(bytes.subspan(pool[nameIndex].Offset));
    const std::uint32_t length = nameEntry.U2();
    const std::optional<std::wstring> name = DecodeModifiedUtf8(bytes.subspan(pool[nameIndex].Offset + 2, length));
    if (!name || name->empty()) return {L"", ClassFileProblem::Malformed};
    return {*name, ClassFileProblem::None};
}

}  // namespace classdrop
