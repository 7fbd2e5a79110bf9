#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "class_file.h"
#include "class_references.h"
#include "embedded_files.h"

namespace classdrop {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::wstring>;

Bytes Fixture(std::string_view name) {
    const std::span<const std::uint8_t> bytes = fixtures::EmbeddedFile(name);
    EXPECT_FALSE(bytes.empty()) << "no fixture " << name;
    return Bytes(bytes.begin(), bytes.end());
}

Names References(std::string_view fixture) {
    const std::optional<Names> names = ReadClassReferences(Fixture(fixture));
    EXPECT_TRUE(names) << fixture << " was not read";
    return names.value_or(Names{});
}

bool StartsWithAny(const std::wstring& name, std::initializer_list<std::wstring_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::wstring_view prefix) { return name.starts_with(prefix); });
}

// Classes compiled by javac: what each uses must be there, and nothing from elsewhere.
TEST(ReadClassReferences, FindsTheClassesProgramsCompiledByJavacUse) {
    struct Row {
        std::string_view fixture;
        std::wstring self;
        Names expected;                                // among the references
        std::initializer_list<std::wstring_view> from;  // every reference starts with one of these
    };
    const Row rows[] = {
        // Each library class is named only by a descriptor or a signature, never by a Class constant.
        {"UsesLibrary", L"org/example/app/UsesLibrary",
         {L"java/lang/Object", L"java/util/List", L"org/example/lib/Item", L"org/example/lib/Part",
          L"org/example/lib/Piece", L"org/example/lib/Util"},
         {L"java/", L"org/example/lib/"}},
        // The types javafx.controls and javafx.base bring (the button's handler and the label's
        // binding are named only in descriptors), and the superclass from javafx.graphics.
        {"CounterApp", L"org/example/fx/CounterApp",
         {L"javafx/application/Application", L"javafx/beans/property/IntegerProperty",
          L"javafx/beans/property/SimpleIntegerProperty", L"javafx/beans/property/StringProperty",
          L"javafx/beans/binding/StringBinding", L"javafx/beans/value/ObservableValue",
          L"javafx/event/ActionEvent", L"javafx/event/EventHandler", L"javafx/scene/Parent", L"javafx/scene/Scene",
          L"javafx/scene/control/Button", L"javafx/scene/control/Label", L"javafx/scene/layout/VBox",
          L"javafx/stage/Stage"},
         {L"java/", L"javafx/"}},
        // The annotation's type appears only in the annotation's descriptor.
        {"UsesJaxb", L"org/example/xml/UsesJaxb",
         {L"javax/annotation/PostConstruct", L"javax/xml/bind/JAXBContext", L"javax/xml/bind/JAXBException"},
         {L"java/", L"javax/annotation/", L"javax/xml/bind/"}},
        {"OnlyJava", L"org/example/app/OnlyJava",
         {L"java/lang/Comparable", L"java/util/HashMap", L"java/util/Map", L"java/util/function/Function",
          L"java/util/stream/Collectors"},
         {L"java/"}},
        // Its strings "Lfake/Looks;" and "(Lfake/Method;)V" name no class.
        {"LooksLikeADescriptor", L"org/example/app/LooksLikeADescriptor",
         {L"java/io/PrintStream", L"java/lang/String", L"java/lang/System"},
         {L"java/"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        const Names names = References(row.fixture);
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name twice";
        EXPECT_EQ(std::count(names.begin(), names.end(), row.self), 0) << "its own name";
        for (const std::wstring& name : row.expected) {
            EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << testing::PrintToString(name) << " missing";
        }
        for (const std::wstring& name : names) {
            EXPECT_TRUE(StartsWithAny(name, row.from)) << testing::PrintToString(name);
        }
    }
}

TEST(ReadClassReferences, ReadsThePoolOfEveryKindAndNonAsciiNames) {
    // Long and Double take two slots; MethodHandle, MethodType and InvokeDynamic from the lambdas.
    const Names zoo = References("ConstantPoolZoo");
    for (const wchar_t* name : {L"java/util/function/Supplier", L"java/lang/invoke/LambdaMetafactory"}) {
        EXPECT_EQ(std::count(zoo.begin(), zoo.end(), name), 1) << testing::PrintToString(std::wstring(name));
    }
    EXPECT_EQ(std::count(zoo.begin(), zoo.end(), L"ConstantPoolZoo"), 0);
    // The nested class names its outer class; the class with a supplementary letter in its name
    // names only what every class names.
    const Names inner = References("ConstantPoolZoo.Inner");
    EXPECT_EQ(std::count(inner.begin(), inner.end(), L"ConstantPoolZoo"), 1);
    EXPECT_EQ(References("SupplementaryName"), (Names{L"java/lang/Object"}));
}

// A class file of the given constants (each with its tag), this_class given, no members.
Bytes ClassFile(const std::vector<Bytes>& constants, std::uint8_t thisClass) {
    Bytes bytes = {0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0, 61, 0, static_cast<std::uint8_t>(constants.size() + 1)};
    for (const Bytes& constant : constants) bytes.insert(bytes.end(), constant.begin(), constant.end());
    const Bytes rest = {0, 0x21, 0, thisClass, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

Bytes Utf8(std::string_view text) {
    // Sized first: GCC 12 at -O3 warns wrongly about inserting into a three-byte vector.
    Bytes bytes(3 + text.size());
    bytes[0] = 1;
    bytes[2] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + 3);
    return bytes;
}

Bytes Entry(std::uint8_t tag, std::uint8_t index) { return {tag, 0, index}; }

constexpr std::uint8_t kClass = 7;
constexpr std::uint8_t kString = 8;

TEST(ReadClassReferences, ReadsClassConstantsAndDescriptorsButNotStrings) {
    // #1 this class, #2 its name; then the row's constants from #3.
    struct Row {
        const char* name;
        std::initializer_list<Bytes> constants;
        Names expected;
    };
    const Row rows[] = {
        {"a class constant", {Entry(kClass, 4), Utf8("org/x/A")}, {L"org/x/A"}},
        {"an array class gives its element class", {Entry(kClass, 4), Utf8("[[Lorg/x/A;")}, {L"org/x/A"}},
        {"an array of a primitive type gives nothing", {Entry(kClass, 4), Utf8("[I")}, {}},
        {"a descriptor alone", {Utf8("(Lorg/x/A;)Lorg/x/B;")}, {L"org/x/A", L"org/x/B"}},
        {"a string's text is not read", {Entry(kString, 4), Utf8("Lorg/x/A;"), Utf8("Lorg/x/B;")}, {L"org/x/B"}},
        {"its own name is left out, also from descriptors", {Utf8("(LSelf;)Lorg/x/A;")}, {L"org/x/A"}},
        {"sorted and each once", {Utf8("Lorg/x/B;"), Entry(kClass, 5), Utf8("org/x/B"), Utf8("Lorg/x/A<Lorg/x/B;>;")},
         {L"org/x/A", L"org/x/B"}},
        {"member names and other text name nothing", {Utf8("main"), Utf8("<init>"), Utf8("Code"), Utf8("Self.java")}, {}},
        // Modified UTF-8: a Cyrillic letter (two bytes) and a supplementary one (two surrogates).
        {"names in modified UTF-8", {Utf8("L\xD0\x96;"), Entry(kClass, 5), Utf8("\xED\xA0\xB5\xED\xB2\x9C")},
         {L"\u0416", std::wstring{wchar_t(0xD835), wchar_t(0xDC9C)}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Bytes> constants = {Entry(kClass, 2), Utf8("Self")};
        constants.insert(constants.end(), row.constants.begin(), row.constants.end());
        EXPECT_EQ(ReadClassReferences(ClassFile(constants, 1)), std::optional<Names>(row.expected));
    }
}

TEST(ReadClassReferences, ReadsNothingFromADamagedPool) {
    const Bytes whole = ClassFile({Entry(kClass, 2), Utf8("Self"), Entry(kClass, 4), Utf8("org/x/A")}, 1);
    ASSERT_EQ(ReadClassReferences(whole), (Names{L"org/x/A"}));
    const std::pair<const char*, Bytes> rows[] = {
        {"an unknown constant tag", ClassFile({Entry(kClass, 2), Utf8("Self"), {2, 0, 0}}, 1)},
        {"a class constant naming past the pool", ClassFile({Entry(kClass, 2), Utf8("Self"), Entry(kClass, 9)}, 1)},
        {"a class constant naming constant 0", ClassFile({Entry(kClass, 2), Utf8("Self"), Entry(kClass, 0)}, 1)},
        {"a class constant naming a class constant", ClassFile({Entry(kClass, 2), Utf8("Self"), Entry(kClass, 1)}, 1)},
        {"a string naming past the pool", ClassFile({Entry(kClass, 2), Utf8("Self"), Entry(kString, 200)}, 1)},
        {"a string naming a class constant", ClassFile({Entry(kClass, 2), Utf8("Self"), Entry(kString, 1)}, 1)},
        {"this_class past the pool", ClassFile({Entry(kClass, 2), Utf8("Self")}, 3)},
        {"this_class naming a Utf8 constant", ClassFile({Entry(kClass, 2), Utf8("Self")}, 2)},
        {"a raw NUL in a Utf8 constant", ClassFile({Entry(kClass, 2), Utf8("Self"), Utf8(std::string_view("a\0", 2))}, 1)},
        {"a four-byte form in a Utf8 constant", ClassFile({Entry(kClass, 2), Utf8("Self"), Utf8("\xF0\x9D\x92\x9C")}, 1)},
        {"a Utf8 constant cut inside a character", ClassFile({Entry(kClass, 2), Utf8("Self"), Utf8("La\xD0;")}, 1)},
        {"a pool count larger than the pool", [&] {
             Bytes bytes = whole;
             bytes[9] = 0xFF;
             return bytes;
         }()},
    };
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadClassReferences(bytes), std::nullopt);
    }
}

TEST(ReadClassReferences, ReadsNothingFromAnyPrefixThatEndsBeforeThisClass) {
    // The references need the whole pool and this_class, as the class's name does: every shorter
    // prefix gives nothing, every longer one what the whole file gives.
    for (std::string_view fixture : {"CounterApp", "UsesLibrary"}) {
        SCOPED_TRACE(fixture);
        const Bytes whole = Fixture(fixture);
        const std::optional<Names> complete = ReadClassReferences(whole);
        ASSERT_TRUE(complete);
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const std::span<const std::uint8_t> prefix(whole.data(), length);
            const bool named = ReadClassFileName(prefix).Problem == ClassFileProblem::None;
            const std::optional<Names> result = ReadClassReferences(prefix);
            if (named) {
                EXPECT_EQ(result, complete) << "prefix of " << length << " bytes";
            } else {
                EXPECT_EQ(result, std::nullopt) << "prefix of " << length << " bytes";
            }
        }
    }
}

}  // namespace
}  // namespace classdrop
