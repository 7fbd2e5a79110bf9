// What a Java source file says about the program before it is compiled: what it imports, the
// first class it declares, and whether its text needs to be read as UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace classdrop {

struct SourceFileFacts {
    // Each import as a binary-name-like path: "import org.example.Util;" gives "org/example/Util",
    // "import javafx.scene.control.*;" gives "javafx/scene/control/*", a static import its class
    // ("import static java.lang.Math.max;" gives "java/lang/Math"). In the order of the file, each
    // once. Imports written in comments, strings or text blocks are not imports.
    std::vector<std::wstring> Imports;
    // The simple name of the first class, interface, enum or record declared at the top level
    // ("Hello"); empty when none is found.
    std::wstring FirstTopLevelClass;
    // The bytes are valid UTF-8 and hold non-ASCII characters, or start with UTF-8's byte-order
    // mark: a Java that reads sources in the ANSI code page would garble them.
    bool NeedsUtf8 = false;
    bool operator==(const SourceFileFacts&) const = default;
};

// The file's bytes, as UTF-8 (with or without a byte-order mark); bytes that are not UTF-8 are
// read as single characters that can be part of no name. Unicode escapes (a backslash, u and four
// hex digits) are read first, as javac reads them.
SourceFileFacts ReadSourceFileFacts(std::span<const std::uint8_t> bytes);

}  // namespace classdrop
