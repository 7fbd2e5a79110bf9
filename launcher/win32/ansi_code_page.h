// The system's ANSI code page as java.exe meets it.
#pragma once

#include "ansi_names.h"

namespace classdrop {

// Converts without best-fit mapping (WC_NO_BEST_FIT_CHARS): a character the code page lacks
// becomes the default character instead of a look-alike, so the round trip shows the loss.
class AnsiCodePageConversion final : public CodePage {
public:
    std::string Encode(std::wstring_view text) const override;
    std::wstring Decode(std::string_view bytes) const override;
};

}  // namespace classdrop
