#include <gtest/gtest.h>

#include "java_choice.h"

namespace classdrop {
namespace {

FoundJava Java(std::optional<JavaRelease> release, bool jdk = true) {
    FoundJava java;
    java.Program = L"C:\\Java " + (release ? std::to_wstring(*release) : std::wstring(L"?")) + L"\\bin\\java.exe";
    java.Release = release;
    java.Source = release ? ReleaseSource::ReleaseFile : ReleaseSource::Unknown;
    java.IsJdk = jdk;
    return java;
}

const JavaRequirement kAny{};
const JavaRequirement kJava17{JavaNeed::ReleaseOrLater, 17};
const JavaRequirement kPreview21{JavaNeed::ExactRelease, 21};
const JavaRequirement kJdk11{JavaNeed::JdkOrLater, 11};

TEST(ChooseJava, TakesTheFirstKnownToRunTheFileThenTheFirstUnknown) {
    const struct {
        const char* name;
        JavaRequirement requirement;
        std::vector<FoundJava> javas;
        std::optional<std::size_t> expected;
    } cases[] = {
        {"the first runs it", kJava17, {Java(17), Java(21)}, 0},
        {"a newer one later does not matter", kJava17, {Java(21), Java(17)}, 0},
        {"the first too old, the second new enough", kJava17, {Java(8), Java(21)}, 1},
        {"the order is kept among those that run it", kJava17, {Java(8), Java(25), Java(17)}, 1},
        {"known before unknown", kJava17, {Java(std::nullopt), Java(8), Java(21)}, 2},
        {"the first unknown when none is known to", kJava17, {Java(8), Java(std::nullopt), Java(std::nullopt)}, 1},
        {"every one too old", kJava17, {Java(8), Java(11)}, std::nullopt},
        {"none at all", kJava17, {}, std::nullopt},
        {"just the release itself", kJava17, {Java(16), Java(17)}, 1},
        {"any Java: the first", kAny, {Java(std::nullopt), Java(21)}, 0},
        {"any Java: even a known old one", kAny, {Java(5), Java(21)}, 0},
        {"preview: exactly that release", kPreview21, {Java(22), Java(17), Java(21)}, 2},
        {"preview: a later release will not do", kPreview21, {Java(22), Java(25)}, std::nullopt},
        {"preview: unknown rather than another release", kPreview21, {Java(22), Java(std::nullopt)}, 1},
        {"source: a JDK of 11 or later", kJdk11, {Java(17, false), Java(8, true), Java(11, true)}, 2},
        {"source: no runtime, however new", kJdk11, {Java(21, false), Java(17, false)}, std::nullopt},
        {"source: a JDK too old", kJdk11, {Java(8, true)}, std::nullopt},
        {"source: unknown release", kJdk11, {Java(8, true), Java(std::nullopt, true)}, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChooseJava(row.requirement, row.javas), row.expected);
    }
}

TEST(FitOf, SaysWhyAJavaCannotRunTheFile) {
    EXPECT_EQ(FitOf(kJava17, Java(8)), JavaFit::TooOld);
    EXPECT_EQ(FitOf(kJava17, Java(std::nullopt)), JavaFit::Unknown);
    EXPECT_EQ(FitOf(kPreview21, Java(22)), JavaFit::OtherRelease);
    EXPECT_EQ(FitOf(kPreview21, Java(17)), JavaFit::OtherRelease);
    EXPECT_EQ(FitOf(kJdk11, Java(17, false)), JavaFit::NotAJdk);
    EXPECT_EQ(FitOf(kJdk11, Java(8, false)), JavaFit::TooOld);
    EXPECT_EQ(FitOf(kJdk11, Java(11, true)), JavaFit::Runs);
    EXPECT_EQ(FitOf(kAny, Java(std::nullopt, false)), JavaFit::Runs);
}

}  // namespace
}  // namespace classdrop
