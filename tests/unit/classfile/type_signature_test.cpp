#include <gtest/gtest.h>

#include <optional>

#include "type_signature.h"

namespace classdrop {
namespace {

using Names = std::vector<std::wstring>;

TEST(ClassesInTypeSignature, ReadsEveryFormOfDescriptorAndSignature) {
    const std::pair<std::wstring_view, Names> cases[] = {
        // Field descriptors.
        {L"I", {}},
        {L"Ljava/lang/String;", {L"java/lang/String"}},
        {L"[[Ljava/lang/String;", {L"java/lang/String"}},
        {L"[[I", {}},
        // Method descriptors.
        {L"()V", {}},
        {L"(I[JLjava/util/List;[[Lorg/x/A;)Lorg/x/B;", {L"java/util/List", L"org/x/A", L"org/x/B"}},
        {L"([Ljava/lang/String;)V", {L"java/lang/String"}},
        // Field signatures: type arguments, wildcards, type variables, arrays inside.
        {L"Ljava/util/Map<Ljava/lang/String;Ljava/util/List<[Lorg/x/A;>;>;",
         {L"java/util/Map", L"java/lang/String", L"java/util/List", L"org/x/A"}},
        {L"Ljava/util/List<*>;", {L"java/util/List"}},
        {L"Ljava/util/List<+Lorg/x/A;>;", {L"java/util/List", L"org/x/A"}},
        {L"Ljava/util/List<-TT;>;", {L"java/util/List"}},
        {L"Ljava/util/List<[I>;", {L"java/util/List"}},
        {L"TT;", {}},
        {L"[TT;", {}},
        // A nested type after its outer one's type arguments: both classes.
        {L"Lcom/x/Outer<TT;>.Inner;", {L"com/x/Outer", L"com/x/Outer$Inner"}},
        {L"Lcom/x/Outer<TT;>.Inner<Lorg/x/A;>.Deeper;",
         {L"com/x/Outer", L"com/x/Outer$Inner", L"org/x/A", L"com/x/Outer$Inner$Deeper"}},
        // Class signatures: type parameters with class and interface bounds, then the supertypes.
        {L"<T:Ljava/lang/Object;>Ljava/lang/Object;Ljava/lang/Comparable<TT;>;",
         {L"java/lang/Object", L"java/lang/Object", L"java/lang/Comparable"}},
        {L"<K::Ljava/lang/Comparable<TK;>;V:Ljava/lang/Object;>Lorg/x/Base<TK;TV;>;",
         {L"java/lang/Comparable", L"java/lang/Object", L"org/x/Base"}},
        // Method signatures: type parameters, generic parameters, thrown types.
        {L"<T:Ljava/lang/Object;>(Ljava/util/List<TT;>;)TT;^Ljava/io/IOException;^TE;",
         {L"java/lang/Object", L"java/util/List", L"java/io/IOException"}},
        {L"<E:Ljava/lang/Exception;>()V^TE;", {L"java/lang/Exception"}},
        // Names as the class file holds them: modified UTF-8 decoded to UTF-16 code units.
        {L"L\u0436/\xD835\xDC9C;", {L"\u0436/\xD835\xDC9C"}},
    };
    for (const auto& [text, names] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        EXPECT_EQ(ClassesInTypeSignature(text), std::optional<Names>(names));
    }
}

TEST(ClassesInTypeSignature, RefusesTextThatIsNoneOfTheFormsWhole) {
    const std::wstring_view cases[] = {
        // What else a constant pool holds: names of members, attributes, files, classes.
        L"", L"main", L"<init>", L"Code", L"LineNumberTable", L"Hello.java", L"java/lang/Object", L"V",
        // Descriptors cut short or with something after them.
        L"Ljava/lang/String", L"Ljava/lang/String;X", L"Ljava/lang/String;;", L"[", L"(I", L"(I)", L"()VV",
        L"(V)V", L"()V^", L"()V^I",
        // Empty names and packages.
        L"L;", L"L/a;", L"La/;", L"La//b;", L"T;", L"Lcom/x/Outer<TT;>.;",
        // Type arguments: none, unclosed, a primitive, twice, a wildcard outside them.
        L"Ljava/util/List<>;", L"Ljava/util/List<TT;;", L"Ljava/util/List<I>;", L"La<TT;><TT;>;", L"*", L"+La;",
        // Type parameters without a bound's colon, or empty.
        L"<T>La;", L"<>La;", L"<T:La;",
        // A string of the program that merely holds a descriptor.
        L"see Ljava/lang/String;",
    };
    for (std::wstring_view text : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        EXPECT_EQ(ClassesInTypeSignature(text), std::nullopt);
    }
}

TEST(ClassesInTypeSignature, FollowsDeepNestingWithoutRecursion) {
    // As deep as a Utf8 constant allows: type arguments nested 16,000 deep, and as many arrays.
    std::wstring nested;
    for (int i = 0; i < 16000; ++i) nested += L"La<";
    nested += L"Lb;";
    for (int i = 0; i < 16000; ++i) nested += L">;";
    const std::optional<Names> names = ClassesInTypeSignature(nested);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->size(), 16001u);
    EXPECT_EQ(names->back(), L"b");

    EXPECT_EQ(ClassesInTypeSignature(std::wstring(60000, L'[') + L"La;"), (Names{L"a"}));
    EXPECT_EQ(ClassesInTypeSignature(std::wstring(60000, L'[')), std::nullopt);
}

TEST(ClassesInTypeSignature, RefusesNestedTypesWhoseNamesOutgrowTheText) {
    // Each nested type's name repeats its outer ones': "La.b.c;" names a, a$b, a$b$c. Within 16
    // times the text's length, so the names of a class file stay in proportion to its size.
    auto chain = [](int depth) {
        std::wstring text = L"La";
        for (int i = 0; i < depth; ++i) text += L".b";
        return text + L";";
    };
    const std::optional<Names> deep = ClassesInTypeSignature(chain(30));  // 961 of 63 * 16
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->size(), 31u);
    EXPECT_EQ(deep->back().size(), 61u);
    EXPECT_EQ(ClassesInTypeSignature(chain(32)), std::nullopt);  // 1089 of 67 * 16
    EXPECT_EQ(ClassesInTypeSignature(chain(30000)), std::nullopt);
}

}  // namespace
}  // namespace classdrop
