#include <gtest/gtest.h>

#include "source_beside_class.h"

namespace classdrop {
namespace {

TEST(SourceBesideItsClass, OnlyJdk11Refuses) {
    const struct {
        std::optional<JavaRelease> release;
        bool refuses;
    } cases[] = {{11u, true}, {12u, false}, {17u, false}, {21u, false}, {std::nullopt, false}};
    for (const auto& row : cases) EXPECT_EQ(RefusesSourceBesideItsClass(row.release), row.refuses);
}

TEST(SourceBesideItsClass, TheClassPathHoldsTheFolderByDefaultOrByName) {
    const struct {
        std::wstring value;
        bool holds;
    } cases[] = {
        {L"", true},  // java's default
        {L".", true},
        {L"C:\\lib\\a.jar;.", true},
        {L".\\;C:\\lib", true},
        {L"./", true},
        {L"C:\\lib\\a.jar;;C:\\b", true},  // an empty entry is the working folder too
        {L"C:\\lib\\a.jar;", true},
        {L"C:\\lib\\a.jar", false},
        {L"..;C:\\classes", false},
        {L".hidden", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.value);
        EXPECT_EQ(ClassPathHoldsWorkingFolder(row.value), row.holds);
    }
}

TEST(SourceBesideItsClass, TheClassFilesThatWouldClash) {
    SourceFileFacts source;
    source.FirstTopLevelClass = L"Greeter";
    EXPECT_EQ(ClassFilesOfSource(L"Hello.java", source), (std::vector<std::wstring>{L"Greeter.class", L"Hello.class"}));
    source.FirstTopLevelClass = L"hello";  // Windows finds Hello.class for it: one name is enough
    EXPECT_EQ(ClassFilesOfSource(L"Hello.java", source), std::vector<std::wstring>{L"hello.class"});
    source.FirstTopLevelClass.clear();
    EXPECT_EQ(ClassFilesOfSource(L"Hello.JAVA", source), std::vector<std::wstring>{L"Hello.class"});
}

}  // namespace
}  // namespace classdrop
