#include <gtest/gtest.h>

#include "program_uses_script.h"

namespace classdrop {
namespace {

TEST(NamedClasses, NamesAtMostThreeAndCountsTheRest) {
    const struct {
        std::vector<std::wstring> names;
        std::wstring expected;
    } cases[] = {
        {{L"a.B"}, L"a.B"},
        {{L"a.B", L"c.D"}, L"a.B and c.D"},
        {{L"a.B", L"c.D", L"e.F"}, L"a.B, c.D and e.F"},
        {{L"a.B", L"c.D", L"e.F", L"g.H"}, L"a.B, c.D, e.F and 1 more"},
        {{L"a.B", L"c.D", L"e.F", L"g.H", L"i.J"}, L"a.B, c.D, e.F and 2 more"},
        // A name of thousands of characters cannot push the note's line past cmd's limit.
        {{std::wstring(5000, L'x')}, std::wstring(200, L'x') + L"..."},
    };
    for (const auto& row : cases) EXPECT_EQ(NamedClasses(row.names), row.expected);
}

}  // namespace
}  // namespace classdrop
