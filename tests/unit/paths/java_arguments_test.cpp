#include <gtest/gtest.h>

#include "java_arguments.h"

namespace classdrop {
namespace {

TEST(FileArgumentForJava, KeepsJavaFromReadingAFileNameAsAnOptionOrArgumentFile) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"@x.jar", L".\\@x.jar"},
        {L"-version.jar", L".\\-version.jar"},
        {L"-jar", L".\\-jar"},
        {L"@", L".\\@"},
        {L"App.jar", L"App.jar"},
        {L"x@y.jar", L"x@y.jar"},
        {L"Hello.java", L"Hello.java"},
        {L"", L""},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "name: " << name);
        EXPECT_EQ(FileArgumentForJava(name), expected);
    }
}

}  // namespace
}  // namespace classdrop
