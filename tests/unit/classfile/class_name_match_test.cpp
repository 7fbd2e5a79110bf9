#include <gtest/gtest.h>

#include "class_name_match.h"
#include "printers.h"

namespace classdrop {
namespace {

TEST(FileNameMatchesClass, ComparesTheSimpleNameWithoutRegardToAsciiCase) {
    struct Case {
        std::wstring fileName;
        std::wstring binaryName;
        bool matches;
    };
    const Case cases[] = {
        {L"Hello", L"Hello", true},
        {L"hello", L"Hello", true},  // Windows finds hello.class for the class Hello
        {L"Greeter", L"com/example/Greeter", true},
        {L"GREETER", L"com/example/Greeter", true},
        {L"Outer$Inner", L"com/example/Outer$Inner", true},
        {L"Zoo", L"zoo", true},
        {L"Hello (1)", L"Hello", false},  // a browser's second download
        {L"Greeter (1)", L"com/example/Greeter", false},
        {L"Greeter", L"com/example/Greeter2", false},
        {L"example", L"com/example/Greeter", false},
        {L"com.example.Greeter", L"com/example/Greeter", false},
        {L"\u0436\u0443\u043a", L"\u0416\u0443\u043a", false},  // no case folding beyond ASCII: copied, never wrong
        {L"", L"Hello", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "file " << row.fileName << ", class " << row.binaryName);
        EXPECT_EQ(FileNameMatchesClass(row.fileName, row.binaryName), row.matches);
    }
}

TEST(IsRunnableClassName, RefusesNamesJavaWouldTakeForSomethingElseAndNamesNoFileCanHave) {
    const std::pair<std::wstring, bool> cases[] = {
        {L"Hello", true},
        {L"com/example/Hello", true},
        {L"com/example/Outer$Inner", true},
        {L"\u00fcbung/\u0416\u0443\u043a", true},
        {L"a b/c d", true},
        {L"com/ex-ample/Hello", true},
        {L"com/@x/Hello", true},   // java gets "com.@x.Hello": no argument file
        {L"-version", false},      // an option
        {L"-jar", false},
        {L"@args", false},         // an argument file
        {L"com/example/-x", false},  // run by its simple name when its folders do not match
        {L"com/example/@x", false},
        {L"com/x\"&calc&\"/Hello", false},
        {L"a\\..\\..\\Evil", false},  // would lead the copy out of the private folder
        {L"../Evil", false},
        {L"com/./Hello", false},
        {L"C:Hello", false},
        {L"what?", false},
        {L"a*b", false},
        {L"x<y>z|w", false},
        {L"com//Hello", false},
        {L"com/example/", false},
        {L"Hello.", false},
        {L"Hello ", false},
        {L"Hello\u007f", false},
        {L"", false},
    };
    for (const auto& [name, runnable] : cases) {
        SCOPED_TRACE(testing::Message() << "name: " << name);
        EXPECT_EQ(IsRunnableClassName(name), runnable);
    }
}

TEST(PlanPrivateCopy, NamesTheCopyAfterItsClassWithItsPackageFolders) {
    struct Case {
        std::wstring binaryName;
        PrivateCopyPlan expected;
    };
    const std::wstring folder = L"C:\\Temp\\$$temp$$7-00000000000000ff";
    const Case cases[] = {
        {L"Hello", {{folder}, folder + L"\\Hello.class"}},
        {L"com/example/Greeter",
         {{folder, folder + L"\\com", folder + L"\\com\\example"}, folder + L"\\com\\example\\Greeter.class"}},
        {L"\u00fcbung/Outer$Inner", {{folder, folder + L"\\\u00fcbung"}, folder + L"\\\u00fcbung\\Outer$Inner.class"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "class: " << row.binaryName);
        const PrivateCopyPlan plan = PlanPrivateCopy(folder, row.binaryName);
        EXPECT_EQ(plan.Folders, row.expected.Folders);
        EXPECT_EQ(plan.CopyPath, row.expected.CopyPath);
    }
}

TEST(ClassPathWithPrivateCopy, PutsTheCopyFirstAndTheWorkingFolderAfterIt) {
    EXPECT_EQ(ClassPathWithPrivateCopy(L"C:\\Temp\\$$temp$$7-1", L""), L"C:\\Temp\\$$temp$$7-1;.");
    // What java would have had stays behind both.
    EXPECT_EQ(ClassPathWithPrivateCopy(L"C:\\T\\p", L".;C:\\lib\\a.jar"), L"C:\\T\\p;.;C:\\lib\\a.jar");
}

TEST(DottedClassName, ReplacesEverySlash) {
    EXPECT_EQ(DottedClassName(L"com/example/Outer$Inner"), L"com.example.Outer$Inner");
    EXPECT_EQ(DottedClassName(L"Hello"), L"Hello");
}

}  // namespace
}  // namespace classdrop
