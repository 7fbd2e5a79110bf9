#include <gtest/gtest.h>

#include <vector>

#include "class_file.h"
#include "embedded_files.h"

namespace classdrop {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Fixture(std::string_view name) {
    const std::span<const std::uint8_t> bytes = fixtures::EmbeddedFile(name);
    EXPECT_FALSE(bytes.empty()) << "no fixture " << name;
    return Bytes(bytes.begin(), bytes.end());
}

TEST(ReadClassFileName, ReadsTheNameClassesCompiledByJavacDeclare) {
    const std::pair<std::string_view, std::wstring> cases[] = {
        {"Hello", L"Hello"},
        {"Nested", L"com/example/deep/Nested"},
        // Long and Double take two slots each; lambdas bring MethodHandle and InvokeDynamic.
        {"ConstantPoolZoo", L"ConstantPoolZoo"},
        {"ConstantPoolZoo.Inner", L"ConstantPoolZoo$Inner"},
        {"CyrillicName", L"\u0416\u0443\u043a"},
        // Modified UTF-8 carries the supplementary letter as two surrogates: two code units.
        {"SupplementaryName", std::wstring{wchar_t(0xD835), wchar_t(0xDC9C)} + L"Zoo"},
    };
    for (const auto& [fixture, name] : cases) {
        SCOPED_TRACE(fixture);
        EXPECT_EQ(ReadClassFileName(Fixture(fixture)), (ClassFileName{name, ClassFileProblem::None}));
    }
}

TEST(ReadClassFileName, RecognisesAModuleDescriptor) {
    EXPECT_EQ(ReadClassFileName(Fixture("ModuleInfo")).Problem, ClassFileProblem::ModuleDescriptor);
}

TEST(ReadClassFileName, ReportsTruncationAtEveryPointBeforeThisClass) {
    // The name needs everything up to this_class; any shorter prefix must fail cleanly.
    for (std::string_view fixture : {"Hello", "ConstantPoolZoo", "ModuleInfo"}) {
        SCOPED_TRACE(fixture);
        const Bytes whole = Fixture(fixture);
        const ClassFileName complete = ReadClassFileName(whole);
        std::size_t firstReadable = whole.size() + 1;
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            const ClassFileName result = ReadClassFileName(std::span(whole.data(), length));
            if (result == complete) {
                firstReadable = std::min(firstReadable, length);
                continue;
            }
            EXPECT_LT(length, firstReadable) << "a longer prefix failed after a shorter one was read";
            EXPECT_EQ(result.Problem, length < 4 ? ClassFileProblem::NotAClassFile : ClassFileProblem::Truncated)
                << "prefix of " << length << " bytes";
            EXPECT_TRUE(result.BinaryName.empty());
        }
        // The constant pool alone is longer than the header.
        EXPECT_GT(firstReadable, 10u);
        EXPECT_LE(firstReadable, whole.size());
    }
}

// Offsets in Hello.class: magic (0), versions (4), constant-pool count (8), first tag (10).
// this_class is the two bytes before the last prefix length that still fails.
std::size_t ThisClassOffset(const Bytes& whole) {
    std::size_t length = whole.size();
    while (length > 0 && ReadClassFileName(std::span(whole.data(), length - 1)).Problem == ClassFileProblem::None) {
        --length;
    }
    return length - 2;
}

TEST(ReadClassFileName, RejectsHandCutDamage) {
    const Bytes hello = Fixture("Hello");
    const std::size_t thisClass = ThisClassOffset(hello);
    const std::uint16_t poolCount = static_cast<std::uint16_t>(hello[8] << 8 | hello[9]);

    struct Damage {
        const char* name;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
        ClassFileProblem problem;
    };
    const Damage cases[] = {
        {"bad magic", 0, {0xCA, 0xFE, 0xBA, 0xBF}, ClassFileProblem::NotAClassFile},
        {"unknown constant tag", 10, {2}, ClassFileProblem::Malformed},
        {"this_class zero", thisClass, {0, 0}, ClassFileProblem::Malformed},
        {"this_class past the pool", thisClass,
         {static_cast<std::uint8_t>(poolCount >> 8), static_cast<std::uint8_t>(poolCount)}, ClassFileProblem::Malformed},
        {"this_class far past the pool", thisClass, {0xFF, 0xFF}, ClassFileProblem::Malformed},
        // The bytes after the real pool (access flags 0x0021) do not read as a constant.
        {"a constant-pool count larger than the pool", 8, {0xFF, 0xFF}, ClassFileProblem::Malformed},
        {"the module flag", thisClass - 2, {0x80, 0x00}, ClassFileProblem::ModuleDescriptor},
    };
    for (const Damage& row : cases) {
        SCOPED_TRACE(row.name);
        Bytes damaged = hello;
        std::copy(row.bytes.begin(), row.bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(row.offset));
        const ClassFileName result = ReadClassFileName(damaged);
        EXPECT_EQ(result.Problem, row.problem);
        EXPECT_TRUE(result.BinaryName.empty());
    }
}

TEST(ReadClassFileName, SkipsEveryConstantKindOfRecentReleases) {
    // Before the name: one constant of the kind, each of its own size (Dynamic and Package are
    // rare in javac's output, but valid), then #n Utf8 "A" and #n+1 Class.
    const std::pair<const char*, Bytes> constants[] = {
        {"CONSTANT_Dynamic (17)", {17, 0, 1, 0, 1}},
        {"CONSTANT_Package (20)", {20, 0, 1}},
        {"CONSTANT_Module (19)", {19, 0, 1}},
        {"CONSTANT_MethodType (16)", {16, 0, 1}},
        {"CONSTANT_MethodHandle (15)", {15, 6, 0, 1}},
        {"CONSTANT_InvokeDynamic (18)", {18, 0, 0, 0, 1}},
    };
    for (const auto& [name, constant] : constants) {
        SCOPED_TRACE(name);
        Bytes bytes = {0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 61, 0, 4};
        bytes.insert(bytes.end(), constant.begin(), constant.end());
        const Bytes rest = {1, 0, 1, 'A', 7, 0, 2, 0, 0x21, 0, 3};
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        EXPECT_EQ(ReadClassFileName(bytes), (ClassFileName{L"A", ClassFileProblem::None}));
    }
}

TEST(ReadClassFileName, RejectsANameThatIsNotAClassOrNotValidModifiedUtf8) {
    // A minimal class file: pool #1 Utf8 name, #2 Class -> #1; this_class given per row.
    auto classFile = [](std::vector<std::uint8_t> name, std::uint8_t thisClass) {
        Bytes bytes = {0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 61, 0, 3, 1, 0, static_cast<std::uint8_t>(name.size())};
        for (std::uint8_t byte : name) bytes.push_back(byte);
        for (std::uint8_t byte : {std::uint8_t{7}, std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{0}, std::uint8_t{0x21},
                                  std::uint8_t{0}, thisClass}) {
            bytes.push_back(byte);
        }
        return bytes;
    };
    EXPECT_EQ(ReadClassFileName(classFile({'A'}, 2)), (ClassFileName{L"A", ClassFileProblem::None}));
    // The Class entry's name index pointing at a constant that is not UTF-8 (itself, a Class).
    Bytes selfNamed = classFile({'A'}, 2);
    selfNamed[16] = 2;
    ASSERT_EQ(selfNamed[14], 7);  // the Class tag, then its name index

    const std::pair<const char*, Bytes> cases[] = {
        {"this_class names a Utf8 entry", classFile({'A'}, 1)},
        {"empty name", classFile({}, 2)},
        {"raw NUL byte", classFile({'A', 0}, 2)},
        {"four-byte UTF-8 form", classFile({0xF0, 0x9D, 0x92, 0x9C}, 2)},
        {"sequence cut short", classFile({'A', 0xE0, 0x80}, 2)},
        {"stray continuation byte", classFile({0x80}, 2)},
        {"the name index names a Class, not UTF-8", selfNamed},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadClassFileName(bytes).Problem, ClassFileProblem::Malformed);
    }
}

}  // namespace
}  // namespace classdrop
