#include "constant_pool.h"

namespace classdrop {
namespace {

constexpr std::uint32_t kMagic = 0xCAFEBABE;

// Bytes after the tag, for the entries of fixed size.
std::optional<std::size_t> FixedEntrySize(ConstantTag tag) {
    switch (tag) {
        case ConstantTag::Class: case ConstantTag::String: case ConstantTag::MethodType:
        case ConstantTag::Module: case ConstantTag::Package: return 2;
        case ConstantTag::MethodHandle: return 3;
        case ConstantTag::Integer: case ConstantTag::Float: case ConstantTag::FieldRef: case ConstantTag::MethodRef:
        case ConstantTag::InterfaceMethodRef: case ConstantTag::NameAndType: case ConstantTag::Dynamic:
        case ConstantTag::InvokeDynamic: return 4;
        case ConstantTag::Long: case ConstantTag::Double: return 8;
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

ConstantPool Failed(std::span<const std::uint8_t> bytes, ConstantPoolProblem problem) {
    return {bytes, {}, 0, problem};
}

}  // namespace

std::optional<std::uint16_t> ConstantPool::U2At(std::size_t offset) const {
    if (offset > Bytes.size() || Bytes.size() - offset < 2) return std::nullopt;
    return static_cast<std::uint16_t>(Bytes[offset] << 8 | Bytes[offset + 1]);
}

ConstantTag ConstantPool::TagOf(std::uint32_t index) const {
    return index < Entries.size() ? Entries[index].Tag : ConstantTag::Unusable;
}

std::optional<std::uint16_t> ConstantPool::Names(std::uint32_t index, ConstantTag tag, ConstantTag target) const {
    if (tag == ConstantTag::Unusable || TagOf(index) != tag) return std::nullopt;
    const std::optional<std::uint16_t> named = U2At(Entries[index].Offset);
    if (!named || TagOf(*named) != target) return std::nullopt;
    return named;
}

std::optional<std::wstring> ConstantPool::Utf8Text(std::uint32_t index) const {
    if (TagOf(index) != ConstantTag::Utf8) return std::nullopt;
    const std::size_t offset = Entries[index].Offset;
    // The pool was read whole, so the length and the bytes it counts are there.
    const std::uint16_t length = *U2At(offset);
    return DecodeModifiedUtf8(Bytes.subspan(offset + 2, length));
}

ConstantPool ReadConstantPool(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    if (reader.U4() != kMagic || !reader.Ok()) return Failed(bytes, ConstantPoolProblem::NotAClassFile);
    reader.Skip(4);  // minor and major version
    const std::uint32_t poolCount = reader.U2();
    if (!reader.Ok()) return Failed(bytes, ConstantPoolProblem::Truncated);

    // Slot 0 is unused; Long and Double take two slots, the second one unusable.
    std::vector<ConstantPool::Entry> entries(poolCount == 0 ? 1 : poolCount);
    for (std::uint32_t index = 1; index < poolCount; ++index) {
        const ConstantTag tag = static_cast<ConstantTag>(reader.U1());
        if (!reader.Ok()) return Failed(bytes, ConstantPoolProblem::Truncated);
        if (tag == ConstantTag::Utf8) {
            entries[index] = {tag, reader.Position()};
            reader.Skip(reader.U2());
        } else if (const std::optional<std::size_t> size = FixedEntrySize(tag)) {
            entries[index] = {tag, reader.Position()};
            reader.Skip(*size);
            if (tag == ConstantTag::Long || tag == ConstantTag::Double) ++index;
        } else {
            return Failed(bytes, ConstantPoolProblem::Malformed);
        }
        if (!reader.Ok()) return Failed(bytes, ConstantPoolProblem::Truncated);
    }
    return {bytes, std::move(entries), reader.Position(), ConstantPoolProblem::None};
}

}  // namespace classdrop
