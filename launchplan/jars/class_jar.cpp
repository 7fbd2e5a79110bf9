#include "class_jar.h"

#include "ascii_text.h"
#include "class_name_match.h"

namespace classdrop {
namespace {

constexpr std::size_t kLongestManifestLine = 72;

std::vector<std::wstring_view> Parts(std::wstring_view path) {
    std::vector<std::wstring_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find(L'\\');
        if (slash != 0) parts.push_back(path.substr(0, slash));
        if (slash == std::wstring_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

std::string PercentEncoded(std::wstring_view part) {
    std::string encoded;
    for (const char c : Utf8(part)) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte < 0x80 && IsAsciiLetter(static_cast<wchar_t>(byte))) || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += "0123456789ABCDEF"[byte >> 4];
            encoded += "0123456789ABCDEF"[byte & 0xF];
        }
    }
    return encoded;
}

// "Name: value" in lines of at most 72 bytes, never splitting a UTF-8 sequence.
std::string ManifestLine(std::string_view name, std::string_view value) {
    const std::string text = std::string(name) + ": " + std::string(value);
    std::string lines;
    std::size_t lineStart = 0;  // where the current line's bytes begin in `lines`
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
        if (lines.size() - lineStart + length > kLongestManifestLine) {
            lines += "\r\n ";
            lineStart = lines.size() - 1;
        }
        lines.append(text, at, length);
        at += length;
    }
    return lines + "\r\n";
}

void Put16(std::string& bytes, std::uint32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

struct ZipEntry {
    std::string Name;
    std::string Data;
};

// A zip archive of stored entries (method 0), names marked as UTF-8 (flag bit 11).
std::string StoredZip(const std::vector<ZipEntry>& entries) {
    constexpr std::uint32_t kUtf8Names = 0x0800;
    constexpr std::uint32_t kDos1980 = 0x21;  // 1 January 1980: no time of its own, the same bytes each run
    std::string archive;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const std::uint32_t offset = static_cast<std::uint32_t>(archive.size());
        const std::uint32_t crc = Crc32(entry.Data);
        const auto size = static_cast<std::uint32_t>(entry.Data.size());
        const auto nameSize = static_cast<std::uint32_t>(entry.Name.size());
        Put32(archive, 0x04034B50);
        for (const std::uint32_t value : {10u, kUtf8Names, 0u, 0u, kDos1980}) Put16(archive, value);
        for (const std::uint32_t value : {crc, size, size}) Put32(archive, value);
        Put16(archive, nameSize);
        Put16(archive, 0);
        archive += entry.Name;
        archive += entry.Data;

        Put32(directory, 0x02014B50);
        for (const std::uint32_t value : {20u, 10u, kUtf8Names, 0u, 0u, kDos1980}) Put16(directory, value);
        for (const std::uint32_t value : {crc, size, size}) Put32(directory, value);
        for (const std::uint32_t value : {nameSize, 0u, 0u, 0u, 0u}) Put16(directory, value);
        Put32(directory, 0);
        Put32(directory, offset);
        directory += entry.Name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Put32(archive, 0x06054B50);
    const auto count = static_cast<std::uint32_t>(entries.size());
    for (const std::uint32_t value : {0u, 0u, count, count}) Put16(archive, value);
    Put32(archive, static_cast<std::uint32_t>(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0);
    return archive;
}

}  // namespace

std::string Utf8(std::wstring_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto code = static_cast<std::uint32_t>(text[i]);
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<std::uint32_t>(text[++i]) - 0xDC00);
        } else if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

std::string FolderUrl(std::wstring_view folder) {
    const bool share = folder.starts_with(L"\\\\");
    // "file:///C:/x/" for a drive; "file:////server/share/x/" for a share, whose host java's
    // URLClassPath would drop from "file://server/share/x/", looking on the current drive instead.
    std::string url = share ? "file:////" : "file:///";
    bool first = true;
    for (const std::wstring_view part : Parts(folder)) {
        // A drive's colon stays as it is: "file:///C:/".
        const bool drive = !share && first && part.size() == 2 && part[1] == L':';
        url += (drive ? Utf8(part) : PercentEncoded(part)) + "/";
        first = false;
    }
    return url;
}

std::string ClassJarManifest(std::wstring_view mainClass, std::string_view classPathUrl) {
    return ManifestLine("Manifest-Version", "1.0") + ManifestLine("Main-Class", Utf8(mainClass)) +
           ManifestLine("Class-Path", classPathUrl) + "\r\n";
}

std::string ClassJarBytes(std::wstring_view binaryName, const std::vector<std::uint8_t>& classBytes,
                          std::string_view classPathUrl) {
    return StoredZip({{"META-INF/MANIFEST.MF", ClassJarManifest(DottedClassName(binaryName), classPathUrl)},
                      {Utf8(binaryName) + ".class", std::string(classBytes.begin(), classBytes.end())}});
}

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

}  // namespace classdrop
