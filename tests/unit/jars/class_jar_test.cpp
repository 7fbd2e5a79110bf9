#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>

#include "class_jar.h"

namespace classdrop {
namespace {

// Text of these UTF-16 code units, whatever the size of wchar_t.
std::wstring Units(std::initializer_list<std::uint16_t> units) {
    std::wstring text;
    for (const std::uint16_t unit : units) text += static_cast<wchar_t>(unit);
    return text;
}

TEST(Utf8, EncodesEveryPlaneAndReplacesALoneSurrogate) {
    const std::pair<std::wstring, std::string> cases[] = {
        {L"Hello", "Hello"},
        {L"\u00fc", "\xc3\xbc"},
        {L"\u0416\u0443\u043a", "\xd0\x96\xd1\x83\xd0\xba"},
        {L"\u65e5", "\xe6\x97\xa5"},
        {L"\U0001F680", "\xf0\x9f\x9a\x80"},  // a surrogate pair on Windows, one code point natively
        // The same as UTF-16 code units, as Windows gives it: the pair is one character, natively too.
        {Units({0xD83D, 0xDE80}), "\xf0\x9f\x9a\x80"},
        {Units({0xD800, 0xDC00, 'x', 0xDBFF, 0xDFFF}), "\xf0\x90\x80\x80x\xf4\x8f\xbf\xbf"},
        {std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x", "\xef\xbf\xbdx"},
        {Units({0xD83D}), "\xef\xbf\xbd"},
        {Units({0xDE80, 0xD83D}), "\xef\xbf\xbd\xef\xbf\xbd"},
        {L"", ""},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "text: " << text);
        EXPECT_EQ(Utf8(text), expected);
    }
}

TEST(FolderUrl, NamesADriveOrAShareAbsolutely) {
    const std::pair<std::wstring, std::string> cases[] = {
        {L"C:\\Work", "file:///C:/Work/"},
        {L"C:\\", "file:///C:/"},
        {L"c:\\users\\ada\\My Classes", "file:///c:/users/ada/My%20Classes/"},
        {L"C:\\R&D \u00dcbung\\100%", "file:///C:/R%26D%20%C3%9Cbung/100%25/"},
        {L"D:\\proj\\out", "file:///D:/proj/out/"},
        {L"C:\\xxxxxx~1\\xxxxxx~1", "file:///C:/xxxxxx~1/xxxxxx~1/"},  // the short form of a long folder
        // Four slashes: java's URLClassPath drops the host of "file://server/share/x/".
        {L"\\\\server\\share", "file:////server/share/"},
        {L"\\\\server\\share\\x y", "file:////server/share/x%20y/"},
    };
    for (const auto& [folder, url] : cases) {
        SCOPED_TRACE(testing::Message() << "folder " << folder);
        EXPECT_EQ(FolderUrl(folder), url);
    }
}

// A Class-Path entry resolved against the jar's URL as java resolves it (RFC 3986): an absolute
// one stands as it is; a relative one replaces the jar's name and walks up by its "..".
std::string Resolved(const std::string& jarUrl, const std::string& entry) {
    if (entry.starts_with("file:")) return entry;
    std::string path = jarUrl.substr(0, jarUrl.rfind('/') + 1);
    std::string rest = entry;
    while (rest.starts_with("../")) {
        rest.erase(0, 3);
        path.pop_back();
        const std::size_t slash = path.rfind('/');
        if (path.substr(slash + 1).find(':') == std::string::npos) path.erase(slash + 1);  // not above the drive
        else path += '/';
    }
    if (rest.starts_with("./")) rest.erase(0, 2);
    return path + rest;
}

// The jar lies in the private folder under TEMP. Java 24 and later canonicalise the jar's path, so
// where TEMP is reached through a junction, java resolves the Class-Path from the junction's
// target. The entry must lead to the folder the class runs from all the same.
TEST(FolderUrl, LeadsToTheRunFolderWhereverTheJarIsSeenFrom) {
    const std::wstring runFolder = L"C:\\Work\\classes";
    const std::string expected = "file:///C:/Work/classes/";
    const std::pair<const char*, std::string> jarSeenAt[] = {
        {"TEMP as it is named", "file:///C:/Users/ada/AppData/Local/Temp/$$temp$$7-1/run.jar"},
        {"TEMP through a junction to another drive", "file:///D:/Temp/$$temp$$7-1/run.jar"},
        {"TEMP through a junction on the same drive", "file:///C:/Temp/$$temp$$7-1/run.jar"},
        {"TEMP through a junction deeper down", "file:///C:/Volumes/Fast/Users/ada/Temp/$$temp$$7-1/run.jar"},
        {"TEMP on a share", "file:////server/profiles/ada/Temp/$$temp$$7-1/run.jar"},
    };
    for (const auto& [name, jarUrl] : jarSeenAt) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Resolved(jarUrl, FolderUrl(runFolder)), expected);
    }
}

TEST(ClassJarManifest, KeepsEveryLineWithin72BytesWithoutSplittingACharacter) {
    const std::string manifest = ClassJarManifest(L"a.b.Hello", "../Work/");
    EXPECT_EQ(manifest, "Manifest-Version: 1.0\r\nMain-Class: a.b.Hello\r\nClass-Path: ../Work/\r\n\r\n");

    // "Main-Class: " is 12 bytes; 40 two-byte letters make 92: the line goes on after 72 bytes,
    // which end between two letters.
    const std::wstring longName(40, L'\u0436');
    const std::string wrapped = ClassJarManifest(longName, std::string(100, 'x') + "/");
    std::size_t start = 0;
    std::string joined;
    while (start < wrapped.size()) {
        const std::size_t end = wrapped.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = wrapped.substr(start, end - start);
        EXPECT_LE(line.size(), 72u) << line;
        if (!line.empty()) {
            EXPECT_NE(static_cast<unsigned char>(line.back()) & 0xE0, 0xC0u) << "a character split at the line's end";
        }
        joined += line.starts_with(" ") ? line.substr(1) : (joined.empty() ? "" : "\n") + line;
        start = end + 2;
    }
    EXPECT_EQ(joined, "Manifest-Version: 1.0\nMain-Class: " + Utf8(longName) + "\nClass-Path: " + std::string(100, 'x') +
                          "/\n");
}

TEST(Crc32, MatchesTheZipChecksum) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

std::uint32_t Read16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes.at(at)) | static_cast<unsigned char>(bytes.at(at + 1)) << 8;
}
std::uint32_t Read32(const std::string& bytes, std::size_t at) { return Read16(bytes, at) | Read16(bytes, at + 2) << 16; }

// Reads the archive the way a zip reader does: from the end record through the central directory
// to each local header and its data.
std::map<std::string, std::string> StoredEntries(const std::string& zip) {
    std::map<std::string, std::string> entries;
    const std::size_t end = zip.size() - 22;
    EXPECT_EQ(Read32(zip, end), 0x06054B50u);
    const std::uint32_t count = Read16(zip, end + 10);
    std::size_t at = Read32(zip, end + 16);
    EXPECT_EQ(at + Read32(zip, end + 12), end) << "the central directory ends where the end record starts";
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(Read32(zip, at), 0x02014B50u);
        EXPECT_EQ(Read16(zip, at + 10), 0u) << "stored";
        const std::uint32_t crc = Read32(zip, at + 16);
        const std::uint32_t size = Read32(zip, at + 24);
        const std::uint32_t nameSize = Read16(zip, at + 28);
        const std::size_t local = Read32(zip, at + 42);
        const std::string name = zip.substr(at + 46, nameSize);
        EXPECT_EQ(Read32(zip, local), 0x04034B50u);
        EXPECT_EQ(zip.substr(local + 30, Read16(zip, local + 26)), name);
        const std::string data = zip.substr(local + 30 + Read16(zip, local + 26) + Read16(zip, local + 28), size);
        EXPECT_EQ(Crc32(data), crc) << name;
        entries[name] = data;
        at += 46 + nameSize + Read16(zip, at + 30) + Read16(zip, at + 32);
    }
    return entries;
}

TEST(ClassJarBytes, HoldsTheManifestAndTheClassUnderItsName) {
    const std::vector<std::uint8_t> classBytes = {0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 61, 0x50, 0x4B, 5, 6};
    const std::string jar = ClassJarBytes(L"zoo/\u0416\u0443\u043a", classBytes, "../Work/");
    const std::map<std::string, std::string> expected = {
        {"META-INF/MANIFEST.MF", ClassJarManifest(L"zoo.\u0416\u0443\u043a", "../Work/")},
        {"zoo/\xd0\x96\xd1\x83\xd0\xba.class", std::string(classBytes.begin(), classBytes.end())},
    };
    EXPECT_EQ(StoredEntries(jar), expected);
    EXPECT_EQ(jar.find("META-INF/MANIFEST.MF"), 30u) << "the manifest comes first, as java -jar looks for it";
}

}  // namespace
}  // namespace classdrop
