#include <gtest/gtest.h>

#include "console_title.h"

namespace classdrop {
namespace {

TEST(ConsoleTitle, NamesTheDroppedFileAndTheProgram) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\My Classes\\Hello.class", L"Hello.class - ClassDrop"},
        // The file as it is named, not the class it declares or the name java gets.
        {L"C:\\proj\\out\\com\\example\\Greeter.CLASS", L"Greeter.CLASS - ClassDrop"},
        {L"C:\\Work\\My App.jar", L"My App.jar - ClassDrop"},
        {L"C:\\Hello.java", L"Hello.java - ClassDrop"},
        {L"\\\\server\\share\\Hello.class", L"Hello.class - ClassDrop"},
        // Characters cmd would interpret are only text here: the title never passes through cmd.
        {L"C:\\R&D\\a & b ^(c) %PATH% !x!.class", L"a & b ^(c) %PATH% !x!.class - ClassDrop"},
        {L"C:\\\u00dcbung\\\u0416\u0443\u043a \u65e5\u672c \U0001F680.class",
         L"\u0416\u0443\u043a \u65e5\u672c \U0001F680.class - ClassDrop"},
        {L"Hello.class", L"Hello.class - ClassDrop"},
    };
    for (const auto& [path, title] : cases) {
        SCOPED_TRACE(testing::Message() << "path: " << path);
        EXPECT_EQ(ConsoleTitle(path), title);
    }
}

}  // namespace
}  // namespace classdrop
