#include <gtest/gtest.h>

#include <string_view>

#include "source_file_facts.h"

namespace classdrop {
namespace {

SourceFileFacts Read(std::string_view text) {
    return ReadSourceFileFacts(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

using Imports = std::vector<std::wstring>;

TEST(ReadSourceFileFacts, ReadsImportsAndTheFirstTopLevelClass) {
    struct Row {
        const char* name;
        std::string_view text;
        Imports imports;
        std::wstring firstClass;
    };
    const Row rows[] = {
        {"a package line, plain and wildcard imports",
         "package org.example.app;\n\nimport java.util.List;\nimport javafx.scene.control.*;\n\npublic class Hello {}\n",
         {L"java/util/List", L"javafx/scene/control/*"}, L"Hello"},
        {"static imports give their class, each once",
         "import static java.lang.Math.max;\nimport static java.lang.Math.min;\nimport static javax.swing.SwingConstants.*;\n"
         "class Hello {}",
         {L"java/lang/Math", L"javax/swing/SwingConstants"}, L"Hello"},
        {"blanks and comments between an import's tokens",
         "import/*a*/javafx . /* b */ application\n.Application // c\n;\nimport\tstatic/**/ org.x.Y .\n*\t;\n"
         "final class App {}",
         {L"javafx/application/Application", L"org/x/Y"}, L"App"},
        {"imports in comments, strings, characters and text blocks are none",
         "// import a.b;\n/* import c.d;\n */\nclass Hello {\n  String s = \"import e.f;\";\n  char q = '\"';\n"
         "  String t = \"\"\"\n      import g.h; \\\"\"\" still in it\n      \"\"\";\n}\nimport real.One;\n",
         {L"real/One"}, L"Hello"},
        {"a string's escaped quote does not end it",
         "class A { String s = \"\\\" import x.y; \"; }\nimport z.Z;", {L"z/Z"}, L"A"},
        {"annotations, modifiers and a class literal before the class",
         "import java.lang.annotation.*;\n@SuppressWarnings(value = \"class Fake\")\n@Target(ElementType.TYPE)\n"
         "@Deprecated(since = \"1\") public final strictfp class Real {}\n",
         {L"java/lang/annotation/*"}, L"Real"},
        {"an annotation type counts as the first type", "@Retention(RUNTIME)\npublic @interface Marker {}\nclass Later {}",
         {}, L"Marker"},
        {"a record", "import java.util.List;\npublic record Point<T>(int x, List<T> rest) {}\n", {L"java/util/List"},
         L"Point"},
        {"an enum and sealed interfaces", "sealed interface Shape permits Square {}\nenum Colour { RED }",
         {}, L"Shape"},
        {"nested classes and classes in comments come after the first top-level one",
         "/* class Comment {} */ // class Line {}\npublic class Outer { class Inner {} static class Nested {} }\n"
         "class Second {}",
         {}, L"Outer"},
        {"an annotation's class literal is no declaration",
         "@Runwith(Foo.class) class Test {}", {}, L"Test"},
        {"no class: a module declaration", "module org.example { requires javafx.controls; }", {}, L""},
        {"no class: only top-level methods, one with a local class",
         "void main() { class Local {} System.out.println(\"class X\"); }", {}, L""},
        {"unfinished text", "import a.b.C;\nclass", {L"a/b/C"}, L""},
        {"an unfinished import is none", "import a.b.;\nimport c.;\nimport static d;\nimport e.F", {}, L""},
        {"an unclosed comment hides the rest", "import a.B;\n/* import c.D;\nclass E {}", {L"a/B"}, L""},
        // Java reads \\u escapes before anything else: one can end a line comment.
        {"unicode escapes", "// \\u000aimport a.B;\nclass \\u0048ello {}", {L"a/B"}, L"Hello"},
        {"an escaped backslash starts no unicode escape", "/* \\\\u002a/ import b.C; */\nimport d.E;\nclass A {}",
         {L"d/E"}, L"A"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SourceFileFacts facts = Read(row.text);
        EXPECT_EQ(facts.Imports, row.imports);
        EXPECT_EQ(facts.FirstTopLevelClass, row.firstClass);
    }
}

TEST(ReadSourceFileFacts, ToldWhetherTheTextNeedsUtf8) {
    struct Row {
        const char* name;
        std::string_view text;
        bool needsUtf8;
        std::wstring firstClass;
    };
    const Row rows[] = {
        {"ASCII", "class Hello {}", false, L"Hello"},
        {"ASCII with unicode escapes", "class Caf\\u00e9 {}", false, L"Caf\u00e9"},
        {"a byte-order mark", "\xEF\xBB\xBF" "class Hello {}", true, L"Hello"},
        {"non-ASCII UTF-8 in a string", "class Hello { String s = \"gr\xC3\xBC\xC3\x9F\"; }", true, L"Hello"},
        {"a Cyrillic class name", "class \xD0\x96\xD1\x83\xD0\xBA {}", true, L"\u0416\u0443\u043a"},
        // A supplementary letter: two UTF-16 code units, as the product counts them.
        {"a supplementary letter", "class \xF0\x9D\x92\x9CZoo {}", true, std::wstring{wchar_t(0xD835), wchar_t(0xDC9C)} + L"Zoo"},
        // Latin-1 bytes are no UTF-8: not a name's part either.
        {"Latin-1 bytes", "class Caf\xE9 { String s = \"gr\xFC\xDF\"; }", false, L"Caf"},
        {"UTF-8 and one bad byte", "class Hello { String s = \"\xC3\xBC\xFC\"; }", false, L"Hello"},
        {"an overlong form of two bytes", "class Hello { String s = \"\xC0\xAF\"; }", false, L"Hello"},
        {"an overlong form of three bytes", "class Hello { String s = \"\xE0\x80\xAF\"; }", false, L"Hello"},
        {"an encoded surrogate", "class Hello { String s = \"\xED\xA0\xB5\"; }", false, L"Hello"},
        {"a sequence cut short at the end", "class Hello {} \xE2\x82", false, L"Hello"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SourceFileFacts facts = Read(row.text);
        EXPECT_EQ(facts.NeedsUtf8, row.needsUtf8);
        EXPECT_EQ(facts.FirstTopLevelClass, row.firstClass);
    }
}

}  // namespace
}  // namespace classdrop
