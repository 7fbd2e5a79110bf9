#include "source_file_facts.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace classdrop {
namespace {

// Stands for a byte that is not part of valid UTF-8: no name can hold it.
constexpr char32_t kNotUtf8 = 0xFFFD;

// The file as UTF-16 code units, each byte that is not UTF-8 read as kNotUtf8; and whether the
// bytes are valid UTF-8 with a character outside ASCII.
struct DecodedSource {
    std::u16string Units;
    bool ValidUtf8 = true;
    bool NonAscii = false;
};

DecodedSource DecodeUtf8(std::span<const std::uint8_t> bytes) {
    DecodedSource decoded;
    decoded.Units.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            decoded.Units += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        decoded.NonAscii = true;
        // The sequence's length and the smallest code point it may carry (shorter forms are overlong).
        const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool ok = length != 0 && bytes.size() - i >= length;
        for (std::size_t k = 1; ok && k < length; ++k) {
            ok = (bytes[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        const char32_t smallest = length == 3 ? 0x800 : 0x10000;
        if (ok && length > 2 && (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) ok = false;
        if (!ok) {
            decoded.ValidUtf8 = false;
            decoded.Units += static_cast<char16_t>(kNotUtf8);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            decoded.Units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            decoded.Units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            decoded.Units += static_cast<char16_t>(code);
        }
        i += length;
    }
    return decoded;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Java reads \uXXXX escapes (any number of u's) before anything else, even in comments; a
// backslash that is itself escaped by one before it starts none.
std::u16string TranslateUnicodeEscapes(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t backslashes = 0;  // in a row just before i, from the text itself
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == u'\\' && backslashes % 2 == 0) {
            std::size_t j = i + 1;
            while (j < text.size() && text[j] == u'u') ++j;
            if (j > i + 1 && text.size() - j >= 4) {
                int value = 0;
                for (std::size_t k = j; k < j + 4 && value >= 0; ++k) {
                    const int digit = HexValue(text[k]);
                    value = digit < 0 ? -1 : value * 16 + digit;
                }
                if (value >= 0) {
                    out += static_cast<char16_t>(value);
                    backslashes = 0;  // an escaped backslash escapes nothing after it
                    i = j + 4;
                    continue;
                }
            }
        }
        backslashes = text[i] == u'\\' ? backslashes + 1 : 0;
        out += text[i++];
    }
    return out;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Java's letters outside ASCII are many; any character there but the stand-in for a bad byte is
// taken as one (javac rejects the others anyway).
bool IsNameStart(char16_t c) { return IsAsciiLetter(c) || c == u'_' || c == u'$' || (c >= 0x80 && c != kNotUtf8); }
bool IsNamePart(char16_t c) { return IsNameStart(c) || IsDigit(c); }

struct Token {
    enum Kind { Name, Symbol, Literal } Type;
    std::u16string_view Text;
};

// Splits Java source into names (keywords among them), literals and one-character symbols,
// leaving out blanks, comments, and the insides of strings, characters and text blocks.
std::vector<Token> Tokens(std::u16string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    auto skipQuoted = [&](char16_t quote) {  // from after the opening quote to after the closing one
        while (i < text.size() && text[i] != quote && text[i] != u'\n' && text[i] != u'\r') {
            i += text[i] == u'\\' && i + 1 < text.size() ? 2 : 1;
        }
        if (i < text.size() && text[i] == quote) ++i;
    };
    while (i < text.size()) {
        const char16_t c = text[i];
        const std::u16string_view rest = text.substr(i);
        const std::size_t start = i;
        if (c == u' ' || c == u'\t' || c == u'\f' || c == u'\n' || c == u'\r') {
            ++i;
        } else if (rest.starts_with(u"//")) {
            while (i < text.size() && text[i] != u'\n' && text[i] != u'\r') ++i;
        } else if (rest.starts_with(u"/*")) {
            const std::size_t end = text.find(u"*/", i + 2);
            i = end == std::u16string_view::npos ? text.size() : end + 2;
        } else if (rest.starts_with(u"\"\"\"")) {
            i += 3;
            while (i < text.size() && !text.substr(i).starts_with(u"\"\"\"")) i += text[i] == u'\\' ? 2 : 1;
            i = std::min(i + 3, text.size());
            tokens.push_back({Token::Literal, text.substr(start, i - start)});
        } else if (c == u'"' || c == u'\'') {
            ++i;
            skipQuoted(c);
            tokens.push_back({Token::Literal, text.substr(start, i - start)});
        } else if (IsNamePart(c)) {
            // A name, or a number (digits, letters and the dots of a fraction): never an import's part.
            const bool number = IsDigit(c);
            while (i < text.size() && (IsNamePart(text[i]) || (number && text[i] == u'.'))) ++i;
            tokens.push_back({number ? Token::Literal : Token::Name, text.substr(start, i - start)});
        } else {
            ++i;
            tokens.push_back({Token::Symbol, text.substr(start, 1)});
        }
    }
    return tokens;
}

bool IsSymbol(const Token& token, char16_t symbol) { return token.Type == Token::Symbol && token.Text[0] == symbol; }
bool IsName(const Token& token, std::u16string_view name) { return token.Type == Token::Name && token.Text == name; }

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// import [static] a.b.C[.*]; from the token after "import": the path, and where the declaration
// ends. Nothing when the tokens are not such a declaration.
std::optional<std::wstring> ImportPath(const std::vector<Token>& tokens, std::size_t& at) {
    const bool isStatic = at < tokens.size() && IsName(tokens[at], u"static");
    if (isStatic) ++at;
    std::vector<std::u16string_view> parts;
    bool wildcard = false;
    for (;;) {
        if (at >= tokens.size() || tokens[at].Type != Token::Name) return std::nullopt;
        parts.push_back(tokens[at++].Text);
        if (at < tokens.size() && IsSymbol(tokens[at], u';')) break;
        if (at >= tokens.size() || !IsSymbol(tokens[at], u'.')) return std::nullopt;
        ++at;
        if (at < tokens.size() && IsSymbol(tokens[at], u'*')) {
            wildcard = true;
            ++at;
            if (at >= tokens.size() || !IsSymbol(tokens[at], u';')) return std::nullopt;
            break;
        }
    }
    ++at;  // the ';'
    // A static import names a member of a class (or, with '*', all of them): the class is the rest.
    if (isStatic && !wildcard) {
        if (parts.size() < 2) return std::nullopt;
        parts.pop_back();
    }
    std::wstring path;
    for (std::u16string_view part : parts) path += (path.empty() ? L"" : L"/") + Wide(part);
    if (wildcard && !isStatic) path += L"/*";
    return path;
}

bool StartsTypeDeclaration(const Token& token) {
    return IsName(token, u"class") || IsName(token, u"interface") || IsName(token, u"enum") || IsName(token, u"record");
}

}  // namespace

SourceFileFacts ReadSourceFileFacts(std::span<const std::uint8_t> bytes) {
    const bool byteOrderMark = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
    const DecodedSource decoded = DecodeUtf8(byteOrderMark ? bytes.subspan(3) : bytes);
    const std::u16string text = TranslateUnicodeEscapes(decoded.Units);
    const std::vector<Token> tokens = Tokens(text);

    SourceFileFacts facts;
    facts.NeedsUtf8 = byteOrderMark || (decoded.ValidUtf8 && decoded.NonAscii);
    // Imports and the first type are read at the top level only, outside braces. Elsewhere
    // (an annotation's arguments: "@RunWith(Foo.class)") a class keyword is followed by no name.
    int braces = 0;
    for (std::size_t at = 0; at < tokens.size();) {
        const Token& token = tokens[at++];
        if (IsSymbol(token, u'{')) ++braces;
        if (IsSymbol(token, u'}') && braces > 0) --braces;
        if (braces != 0) continue;
        if (IsName(token, u"import")) {
            if (std::optional<std::wstring> path = ImportPath(tokens, at)) {
                if (std::find(facts.Imports.begin(), facts.Imports.end(), *path) == facts.Imports.end()) {
                    facts.Imports.push_back(std::move(*path));
                }
            }
        } else if (facts.FirstTopLevelClass.empty() && StartsTypeDeclaration(token) && at < tokens.size() &&
                   tokens[at].Type == Token::Name) {
            facts.FirstTopLevelClass = Wide(tokens[at].Text);
        }
    }
    return facts;
}

}  // namespace classdrop
