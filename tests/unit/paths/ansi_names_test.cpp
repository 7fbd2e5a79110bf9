/*
 * Checks PassesCodePage against a table of texts and code pages, each row giving the answer it
 * expects. Rows use the Western fake and the local best-fit page. Plain replacement must be
 * refused, and so must a silent swap of one letter for another. ASCII, empty text and a literal
 * question mark must pass.
 */
#include <gtest/gtest.h>

#include "ansi_names.h"
#include "fake_platform.h"

namespace classdrop {
namespace {

// A code page that maps some characters it lacks to look-alikes, as Windows' best-fit tables do
// when WC_NO_BEST_FIT_CHARS is not given: "Ł" becomes "L", "ſ" becomes "s".
class BestFitCodePage final : public CodePage {
public:
    // Writes one byte per UTF-16 unit. The two look-alikes become their ASCII letters and other
    // ASCII stays; anything else becomes '?', including each half of a surrogate pair.
    std::string Encode(std::wstring_view text) const override {
        std::string bytes;
        for (wchar_t c : text) {
            if (c == L'\u0141') {
                bytes += 'L';
            } else if (c == L'\u017f') {
                bytes += 's';
            } else {
                bytes += static_cast<unsigned>(c) < 0x80 ? static_cast<char>(c) : '?';
            }
        }
        return bytes;
    }
    // Widens each byte back to one wide character, so a best-fit swap is not undone: "Claſs"
    // encodes to "Class", comes back as "Class", and no longer matches the input.
    std::wstring Decode(std::string_view bytes) const override { return std::wstring(bytes.begin(), bytes.end()); }
};

TEST(PassesCodePage, PassesOnlyWhatComesBackUnchanged) {
    const fakes::FakeWesternCodePage western;
    const BestFitCodePage bestFit;
    struct Case {
        const char* name;
        const CodePage* codePage;
        std::wstring text;
        bool passes;
    };
    const Case cases[] = {
        {"ASCII", &western, L"com.example.Hello", true},
        {"Western letters in a Western code page", &western, L"\u00dcbung Gr\u00fc\u00df", true},
        {"Cyrillic in a Western code page", &western, L"\u0416\u0443\u043a", false},
        {"one character outside", &western, L"Hello\u0416", false},
        {"Japanese", &western, L"\u65e5\u672c", false},
        {"a surrogate pair", &western, L"Rocket \U0001F680", false},
        {"a question mark of its own passes", &western, L"what?", true},
        {"best fit turns a look-alike into another letter", &bestFit, L"\u0141od\u017a", false},
        {"best fit of a single letter", &bestFit, L"Cla\u017fs", false},
        {"nothing to lose", &bestFit, L"Class", true},
        {"empty", &western, L"", true},
    };
    // Every row runs inside one test, so the trace puts the row name into any failure message.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PassesCodePage(row.text, *row.codePage), row.passes);
    }
}

}  // namespace
}  // namespace classdrop
