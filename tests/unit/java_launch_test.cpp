#include <gtest/gtest.h>

#include "java_launch.h"

namespace classdrop {
namespace {

TEST(KindOfDroppedFile, GoesByTheExtensionInAnyCase) {
    const std::pair<std::wstring, DroppedFileKind> cases[] = {
        {L"C:\\Work\\Hello.class", DroppedFileKind::ClassFile},
        {L"C:\\Work\\Hello.CLASS", DroppedFileKind::ClassFile},
        {L"C:\\Work\\App.jar", DroppedFileKind::Jar},
        {L"C:\\Work\\App.JAR", DroppedFileKind::Jar},
        {L"C:\\Work\\Hello.java", DroppedFileKind::JavaSource},
        {L"C:\\Work\\Hello.Java", DroppedFileKind::JavaSource},
        {L"C:\\Work\\Hello.class.txt", DroppedFileKind::Other},
        {L"C:\\Work\\Hello.javax", DroppedFileKind::Other},
        {L"C:\\Work\\jar", DroppedFileKind::Other},
        {L"", DroppedFileKind::Other},
    };
    for (const auto& [path, kind] : cases) {
        SCOPED_TRACE(testing::Message() << "path: " << path);
        EXPECT_EQ(KindOfDroppedFile(path), kind);
    }
}

struct PlanCase {
    const char* name;
    LaunchTarget target;
    DroppedFileKind kind;
    std::wstring binaryName;
    JavaLaunch expected;
};

TEST(PlanJavaLaunch, RunsEachKindOfFileFromTheRightFolder) {
    const PlanCase cases[] = {
        {"class in the default package", {L"C:\\My Classes", L"Hello"}, DroppedFileKind::ClassFile, L"Hello",
         {L"C:\\My Classes", JavaCommand::RunClass, L"Hello", L"", L"", L""}},
        {"class in a package, run from the package root", {L"C:\\proj\\out\\com\\example", L"Hello"},
         DroppedFileKind::ClassFile, L"com/example/Hello",
         {L"C:\\proj\\out", JavaCommand::RunClass, L"com.example.Hello", L"", L"", L""}},
        {"folders compared without case", {L"C:\\proj\\out\\Com\\EXAMPLE", L"Hello"}, DroppedFileKind::ClassFile,
         L"com/example/Hello", {L"C:\\proj\\out", JavaCommand::RunClass, L"com.example.Hello", L"", L"", L""}},
        // A to Z fold into each other, Z included.
        {"folders compared without case at the last letter", {L"C:\\proj\\out\\Zoo\\ZEBRA", L"Keeper"},
         DroppedFileKind::ClassFile, L"zoo/zebra/Keeper",
         {L"C:\\proj\\out", JavaCommand::RunClass, L"zoo.zebra.Keeper", L"", L"", L""}},
        {"package root at a drive root", {L"C:\\com", L"Hello"}, DroppedFileKind::ClassFile, L"com/Hello",
         {L"C:", JavaCommand::RunClass, L"com.Hello", L"", L"", L""}},
        {"package root on a share", {L"\\\\Server\\Share\\org\\x", L"Main"}, DroppedFileKind::ClassFile,
         L"org/x/Main", {L"\\\\Server\\Share", JavaCommand::RunClass, L"org.x.Main", L"", L"", L""}},
        {"inner class in a package", {L"D:\\out\\com\\example", L"Outer$Inner"}, DroppedFileKind::ClassFile,
         L"com/example/Outer$Inner", {L"D:\\out", JavaCommand::RunClass, L"com.example.Outer$Inner", L"", L"", L""}},
        {"non-ASCII package names", {L"C:\\out\\\u00fcbung\\\u0436\u0443\u043a", L"Hello"},
         DroppedFileKind::ClassFile, L"\u00fcbung/\u0436\u0443\u043a/Hello",
         {L"C:\\out", JavaCommand::RunClass, L"\u00fcbung.\u0436\u0443\u043a.Hello", L"", L"", L""}},
        {"package that does not match the folders", {L"C:\\Downloads", L"Hello"}, DroppedFileKind::ClassFile,
         L"com/example/Hello", {L"C:\\Downloads", JavaCommand::RunClass, L"Hello", L"com.example.Hello", L"", L""}},
        {"package matching only in part", {L"C:\\work\\example", L"Hello"}, DroppedFileKind::ClassFile,
         L"com/example/Hello", {L"C:\\work\\example", JavaCommand::RunClass, L"Hello", L"com.example.Hello", L"", L""}},
        {"a folder name that only ends like the package", {L"C:\\out\\xcom\\example", L"Hello"},
         DroppedFileKind::ClassFile, L"com/example/Hello",
         {L"C:\\out\\xcom\\example", JavaCommand::RunClass, L"Hello", L"com.example.Hello", L"", L""}},
        {"more packages than folders", {L"C:", L"Hello"}, DroppedFileKind::ClassFile, L"com/example/Hello",
         {L"C:", JavaCommand::RunClass, L"Hello", L"com.example.Hello", L"", L""}},
        {"jar", {L"C:\\Tools", L"App.jar"}, DroppedFileKind::Jar, L"", {L"C:\\Tools", JavaCommand::RunJar, L"App.jar", L"", L"", L""}},
        {"source file", {L"C:\\Src", L"Hello.java"}, DroppedFileKind::JavaSource, L"",
         {L"C:\\Src", JavaCommand::RunSourceFile, L"Hello.java", L"", L"", L""}},
        {"any other file", {L"C:\\Work", L"notes.txt"}, DroppedFileKind::Other, L"",
         {L"C:\\Work", JavaCommand::RunClass, L"notes.txt", L"", L"", L""}},
    };
    for (const PlanCase& row : cases) {
        SCOPED_TRACE(row.name);
        const JavaLaunch launch = PlanJavaLaunch(row.target, row.kind, row.binaryName);
        EXPECT_EQ(launch.Folder, row.expected.Folder);
        EXPECT_EQ(launch.Command, row.expected.Command);
        EXPECT_EQ(launch.Target, row.expected.Target);
        EXPECT_EQ(launch.DeclaredName, row.expected.DeclaredName);
    }
}

}  // namespace
}  // namespace classdrop
