#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "embedded_files.h"
#include "fake_platform.h"
#include "jar_manifest.h"
#include "jar_reader.h"
#include "zip_builder.h"

namespace classdrop {
namespace {

using Bytes = std::vector<std::uint8_t>;
using fakes::MemoryFile;
using fixtures::ZipBuilder;

const std::string kWrappedMain = "org.example.a.rather.deep.package_name.that.the.jar.tool.WrapsAcrossLines";

JarMainClass Read(const Bytes& bytes, std::vector<fakes::ReadRange>* log = nullptr) {
    MemoryFile file(L"test.jar", bytes, log);
    return ReadJarMainClass(file);
}

// What the tables compare: the main class's bytes have tests of their own.
JarMainClass Named(const Bytes& bytes) {
    JarMainClass jar = Read(bytes);
    jar.MainClassBytes.clear();
    return jar;
}

Bytes Jar(std::string_view name) {
    const std::span<const std::uint8_t> bytes = fixtures::EmbeddedJar(name);
    EXPECT_FALSE(bytes.empty()) << "no jar fixture " << name;
    return Bytes(bytes.begin(), bytes.end());
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The first bytes of a class file of this version.
std::string ClassHeader(std::uint8_t major, std::uint16_t minor = 0) {
    return std::string("\xCA\xFE\xBA\xBE", 4) + char(minor >> 8) + char(minor & 0xFF) + '\0' + char(major) + "rest";
}

Bytes RawDeflate(std::string_view text) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&stream, text.size()));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(ReadJarMainClass, ReadsJarsTheJarToolMade) {
    const struct {
        const char* jar;
        JarMainClass expected;
    } cases[] = {
        {"Deflated", {JarProblem::None, "app.Main", ClassFileVersion{61, 0}}},
        {"Stored", {JarProblem::None, "app.Main", ClassFileVersion{61, 0}}},
        {"Wrapped", {JarProblem::None, kWrappedMain, ClassFileVersion{61, 0}}},
        // The base entry decides, not the one under META-INF/versions/17.
        {"MultiRelease", {JarProblem::None, "app.Main", ClassFileVersion{52, 0}}},
        {"NoManifest", {JarProblem::NoMainClass, "", std::nullopt}},
        {"NoMainClass", {JarProblem::NoMainClass, "", std::nullopt}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.jar);
        EXPECT_EQ(Named(Jar(row.jar)), row.expected);
    }
    // The tool wraps a line at 72 bytes: this name is split, or the row would prove nothing.
    EXPECT_GT(std::string("Main-Class: ").size() + kWrappedMain.size(), 72u);
}

TEST(ReadJarMainClass, TellsWhatTheJarNeeds) {
    EXPECT_EQ(RequirementOfJar(Read(Jar("Deflated"))), (JavaRequirement{JavaNeed::ReleaseOrLater, 17}));
    EXPECT_EQ(RequirementOfJar(Read(Jar("MultiRelease"))), (JavaRequirement{JavaNeed::ReleaseOrLater, 8}));
    const Bytes preview = ZipBuilder()
                              .Add("META-INF/MANIFEST.MF", "Main-Class: p.App\r\n\r\n")
                              .Add("p/App.class", ClassHeader(65, 0xFFFF))
                              .Bytes();
    EXPECT_EQ(RequirementOfJar(Read(preview)), (JavaRequirement{JavaNeed::ExactRelease, 21}));
    EXPECT_EQ(RequirementOfJar(Read(Bytes{'n', 'o', 't'})), JavaRequirement{});
}

// Compresses to much less than its size: Main-Class comes after the repeats.
const std::string kLongManifest = "Manifest-Version: 1.0\r\n" + [] {
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += "X-Repeated-Attribute: the same words again and again\r\n";
    return lines;
}() + "Main-Class: A\r\n\r\n";

TEST(ReadJarMainClass, FindsTheManifestAsJavaDoes) {
    const struct {
        const char* name;
        Bytes jar;
        JarMainClass expected;
    } cases[] = {
        {"manifest name in another case",
         ZipBuilder().Add("meta-inf/Manifest.mf", "Main-Class: A\n").Add("A.class", ClassHeader(52)).Bytes(),
         {JarProblem::None, "A", ClassFileVersion{52, 0}}},
        {"two manifests: the last counts",
         ZipBuilder()
             .Add("META-INF/MANIFEST.MF", "Main-Class: A\n")
             .Add("META-INF/MANIFEST.MF", "Main-Class: B\n")
             .Add("B.class", ClassHeader(55))
             .Bytes(),
         {JarProblem::None, "B", ClassFileVersion{55, 0}}},
        {"a slashed main class name",
         ZipBuilder().Add("META-INF/MANIFEST.MF", "Main-Class: a/b/C\n").Add("a/b/C.class", ClassHeader(61)).Bytes(),
         {JarProblem::None, "a/b/C", ClassFileVersion{61, 0}}},
        {"the main class's entry missing: java will say so",
         ZipBuilder().Add("META-INF/MANIFEST.MF", "Main-Class: Gone\n").Bytes(),
         {JarProblem::None, "Gone", std::nullopt}},
        {"the main class's entry not a class file",
         ZipBuilder().Add("META-INF/MANIFEST.MF", "Main-Class: A\n").Add("A.class", "text").Bytes(),
         {JarProblem::None, "A", std::nullopt}},
        {"a comment holding an end signature",
         ZipBuilder().Add("META-INF/MANIFEST.MF", "Main-Class: A\n").Add("A.class", ClassHeader(52)).Bytes(
             std::string("PK\x05\x06") + " not the real end record"),
         {JarProblem::None, "A", ClassFileVersion{52, 0}}},
        {"zip64 end records",
         ZipBuilder().Add("META-INF/MANIFEST.MF", "Main-Class: A\n").Add("A.class", ClassHeader(52)).Bytes("", ZipBuilder::End::Zip64),
         {JarProblem::None, "A", ClassFileVersion{52, 0}}},
        // A jar of 65,535 entries or more: only the classic record's count overflowed, its size and
        // offset are real.
        {"zip64 end records, the classic count overflowed",
         ZipBuilder().Add("META-INF/MANIFEST.MF", "Main-Class: A\n").Add("A.class", ClassHeader(52)).Bytes(
             "", ZipBuilder::End::Zip64CountOnly),
         {JarProblem::None, "A", ClassFileVersion{52, 0}}},
        {"zip64 extra fields holding only the offset",
         ZipBuilder()
             .Add({.Name = "META-INF/MANIFEST.MF", .Data = Text("Main-Class: A\n"), .Zip64Offset = true})
             .Add({.Name = "A.class", .Data = Text(ClassHeader(53)), .Zip64Offset = true})
             .Bytes(),
         {JarProblem::None, "A", ClassFileVersion{53, 0}}},
        // The jar tool marks its first entry with 0xCAFE; Info-ZIP adds times ("UT").
        {"local headers with extra fields",
         ZipBuilder()
             .Add({.Name = "META-INF/", .Data = {}, .LocalExtra = std::string("\xFE\xCA\0\0", 4)})
             .Add({.Name = "META-INF/MANIFEST.MF", .Data = Text("Main-Class: A\n"),
                   .LocalExtra = std::string("UT\x05\0\x01\x10\x20\x30\x40", 9)})
             .Add({.Name = "A.class", .Data = Text(ClassHeader(54)), .LocalExtra = std::string("UT\x05\0\x01\x10\x20\x30\x40", 9)})
             .Bytes(),
         {JarProblem::None, "A", ClassFileVersion{54, 0}}},
        {"the longest comment",
         ZipBuilder().Add("META-INF/MANIFEST.MF", "Main-Class: A\n").Add("A.class", ClassHeader(55)).Bytes(
             std::string(0xFFFF, 'c')),
         {JarProblem::None, "A", ClassFileVersion{55, 0}}},
        {"a deflated manifest",
         ZipBuilder()
             .Add({"META-INF/MANIFEST.MF", RawDeflate(kLongManifest), 8, 0, kLongManifest.size()})
             .Add({"A.class", RawDeflate(ClassHeader(69)), 8, 0, ClassHeader(69).size()})
             .Bytes(),
         {JarProblem::None, "A", ClassFileVersion{69, 0}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Named(row.jar), row.expected);
    }
}

TEST(ReadJarMainClass, HoldsTheMainClassWholeAndWhetherItIsAJavaFxApplication) {
    const Bytes mainClass = fixtures::ClassFileReferring(L"A", {L"javafx/scene/Scene"});
    const std::string mainClassText(mainClass.begin(), mainClass.end());
    const struct {
        const char* name;
        std::string manifest;
        bool javaFx;
    } cases[] = {
        {"plain", "Main-Class: A\n", false},
        {"packaged for JavaFX", "Main-Class: A\nJavaFX-Application-Class: app.Fx\n", true},
        {"the attribute in a later section is not the main section's", "Main-Class: A\n\nName: x\nJavaFX-Application-Class: B\n",
         false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const JarMainClass jar = Read(ZipBuilder()
                                          .Add("META-INF/MANIFEST.MF", row.manifest)
                                          .Add({"A.class", RawDeflate(mainClassText), 8, 0, mainClass.size()})
                                          .Bytes());
        EXPECT_EQ(jar.MainClassBytes, mainClass);
        EXPECT_EQ(jar.JavaFxApplication, row.javaFx);
    }
}

// A small jar with one byte or field changed at a time.
class DamagedJar : public testing::Test {
protected:
    const std::string manifest = "Main-Class: A\n";
    const Bytes good = ZipBuilder().Add("META-INF/MANIFEST.MF", manifest).Add("A.class", ClassHeader(61)).Bytes();
    // Offsets: the manifest's local header at 0, its data at 30 + 20; the class's local header
    // after it; then the central directory and the end record (22 bytes, no comment).
    const std::size_t classLocal = 30 + 20 + manifest.size();
    const std::size_t directory = classLocal + 30 + 7 + 12;
    const std::size_t end = good.size() - 22;

    Bytes With(std::size_t offset, std::vector<std::uint8_t> bytes) const {
        Bytes damaged = good;
        std::copy(bytes.begin(), bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(offset));
        return damaged;
    }
};

TEST_F(DamagedJar, EveryCutIsUnreadable) {
    ASSERT_EQ(Read(good).Version, (ClassFileVersion{61, 0}));
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut to " << length << " bytes");
        EXPECT_EQ(Read(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length))).Problem,
                  JarProblem::Unreadable);
    }
}

TEST_F(DamagedJar, BadCountsSizesAndOffsetsAreUnreadable) {
    const struct {
        const char* name;
        Bytes jar;
        JarProblem problem;
        std::optional<ClassFileVersion> version;
    } cases[] = {
        {"directory offset past the end", With(end + 16, {0xFF, 0xFF, 0, 0}), JarProblem::Unreadable, std::nullopt},
        {"directory size past the end", With(end + 12, {0xFF, 0xFF, 0xFF, 0x7F}), JarProblem::Unreadable, std::nullopt},
        {"more entries than records", With(end + 10, {3, 0}), JarProblem::Unreadable, std::nullopt},
        {"an entry count no directory of that size can hold", With(end + 10, {0xFE, 0xFF}), JarProblem::Unreadable,
         std::nullopt},
        {"a name running past the directory", With(directory + 28, {0xFF, 0xFF}), JarProblem::Unreadable, std::nullopt},
        {"not a central record", With(directory, {'P', 'K', 9, 9}), JarProblem::Unreadable, std::nullopt},
        {"the manifest's local header elsewhere", With(directory + 42, {0xFF, 0xFF, 0xFF, 0x0F}), JarProblem::Unreadable,
         std::nullopt},
        {"the manifest's data past the end", With(directory + 20, {0xFF, 0xFF, 0xFF, 0x0F}), JarProblem::Unreadable,
         std::nullopt},
        {"the manifest encrypted", With(directory + 8, {1, 0}), JarProblem::Unreadable, std::nullopt},
        {"the manifest in an unknown method", With(directory + 10, {12, 0}), JarProblem::Unreadable, std::nullopt},
        {"the manifest said to be deflated, but is not", With(directory + 10, {8, 0}), JarProblem::Unreadable,
         std::nullopt},
        {"the class's local header damaged", With(classLocal, {'X'}), JarProblem::None, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const JarMainClass result = Read(row.jar);
        EXPECT_EQ(result.Problem, row.problem);
        EXPECT_EQ(result.Version, row.version);
    }
}

TEST(ReadJarMainClass, ReadsOnlyTheEndTheDirectoryAndTwoEntries) {
    // 5,000 entries of 2 KiB each: none of their data may be read. Their directory (about 450 KiB)
    // is read in two pieces, with records across the seam.
    ZipBuilder builder;
    const std::string filler(2048, 'x');
    for (int i = 0; i < 5000; ++i) builder.Add("org/example/a/deeper/package/Filler" + std::to_string(10000 + i) + ".class", filler);
    builder.Add("META-INF/MANIFEST.MF", "Main-Class: app.Main\n").Add("app/Main.class", ClassHeader(65));
    const Bytes jar = builder.Bytes();

    std::vector<fakes::ReadRange> reads;
    EXPECT_EQ(Read(jar, &reads).Version, (ClassFileVersion{65, 0}));
    std::uint64_t total = 0;
    for (const fakes::ReadRange& range : reads) total += range.Count;
    // 10 MB in all; read: the end of the file (at most 64 KiB and the record), the directory twice
    // (names of 46 bytes), two local headers, the manifest and a first piece of the class.
    ASSERT_GT(jar.size(), 10'000'000u);
    const std::uint64_t directory = 5002u * (46 + 46);
    ASSERT_GT(directory, 256u * 1024);
    EXPECT_LT(total, 65557u + 2 * directory + 2 * (30 + 46) + 64 + 4096);
    // The directory in pieces of at most 256 KiB: no read of the whole of a large one.
    for (const fakes::ReadRange& range : reads) EXPECT_LE(range.Count, 256u * 1024) << "at " << range.Offset;
    EXPECT_LT(reads.size(), 12u);
}

TEST(ManifestMainClass, ReadsTheMainSectionAsJavaDoes) {
    const struct {
        const char* name;
        std::string manifest;
        std::optional<std::string> expected;
    } cases[] = {
        {"CR LF", "Manifest-Version: 1.0\r\nMain-Class: a.B\r\n\r\n", "a.B"},
        {"LF", "Manifest-Version: 1.0\nMain-Class: a.B\n", "a.B"},
        {"CR", "Manifest-Version: 1.0\rMain-Class: a.B\r", "a.B"},
        {"no line end at the end", "Main-Class: a.B", "a.B"},
        {"name in another case", "main-class: a.B\n", "a.B"},
        {"wrapped at 72 bytes", "Main-Class: org.example.a.rather.deep.package_name.that.the.jar.tool.Wr\r\n apsAcrossLines\r\n",
         kWrappedMain},
        {"wrapped twice, LF", "Main-Class: a\n .b\n .C\n", "a.b.C"},
        {"blanks around the value", "Main-Class:   a.B  \n", "a.B"},
        {"only in a later section", "Manifest-Version: 1.0\r\n\r\nName: x/\r\nMain-Class: a.B\r\n", std::nullopt},
        {"empty value", "Main-Class: \n", std::nullopt},
        {"no blank after the colon", "Main-Class:a.B\n", std::nullopt},
        {"another attribute ending in Main-Class", "X-Main-Class: a.B\n", std::nullopt},
        {"a continuation of another attribute", "Class-Path: a.jar\n Main-Class: a.B\n", std::nullopt},
        {"empty manifest", "", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ManifestMainClass(row.manifest), row.expected);
    }
}

}  // namespace
}  // namespace classdrop
