#include "ansi_names.h"

namespace classdrop {

bool PassesCodePage(std::wstring_view text, const CodePage& codePage) {
    return codePage.Decode(codePage.Encode(text)) == text;
}

}  // namespace classdrop
