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

FoundJava WithModules(FoundJava java, std::optional<std::vector<std::wstring>> modules, bool jfxrt = false) {
    java.ListedModules = std::move(modules);
    java.HasJfxrtJar = jfxrt;
    return java;
}

TEST(ChooseJava, WithModulesTakesTheFirstKnownToHaveThem) {
    const JavaRequirement fx{JavaNeed::ReleaseOrLater, 11, {L"javafx.controls", L"javafx.graphics"}};
    const JavaRequirement jaxb{JavaNeed::ReleaseOrLater, 8, {L"java.xml.bind"}};
    const JavaRequirement fxAnyJava{JavaNeed::AnyJava, 0, {L"javafx.graphics"}};
    const std::vector<std::wstring> plain = {L"java.base", L"java.desktop"};
    const std::vector<std::wstring> withFx = {L"java.base", L"javafx.base", L"javafx.controls", L"javafx.graphics"};
    const std::vector<std::wstring> fxBaseOnly = {L"java.base", L"javafx.base", L"javafx.graphics"};
    const struct {
        const char* name;
        JavaRequirement requirement;
        std::vector<FoundJava> javas;
        std::optional<std::size_t> expected;
        JavaFit firstFit;
    } cases[] = {
        {"JavaFX listed by the second", fx, {WithModules(Java(17), plain), WithModules(Java(21), withFx)}, 1,
         JavaFit::LacksModule},
        {"every module used must be listed", fx, {WithModules(Java(17), fxBaseOnly), WithModules(Java(17), withFx)}, 1,
         JavaFit::LacksModule},
        {"release before modules: an old Java with JavaFX does not run it", fx,
         {WithModules(Java(8), std::nullopt, true), WithModules(Java(17), plain)}, std::nullopt, JavaFit::TooOld},
        {"unknown modules rather than none", fx, {WithModules(Java(17), plain), WithModules(Java(17), std::nullopt)}, 1,
         JavaFit::LacksModule},
        {"known before unknown", fx, {WithModules(Java(17), std::nullopt), WithModules(Java(21), withFx)}, 1,
         JavaFit::Unknown},
        {"Java 8 with jfxrt.jar", fxAnyJava, {WithModules(Java(17), plain), WithModules(Java(8), std::nullopt, true)}, 1,
         JavaFit::LacksModule},
        {"Java 8 without it", fxAnyJava, {WithModules(Java(8), std::nullopt), WithModules(Java(17), plain)}, std::nullopt,
         JavaFit::LacksModule},
        {"JAXB: Java 8 has it, a 17 never, whatever it lists", jaxb,
         {WithModules(Java(17), std::vector<std::wstring>{L"java.xml.bind"}), WithModules(Java(8), std::nullopt)}, 1,
         JavaFit::LacksModule},
        {"JAXB: a 9 that lists it", jaxb, {WithModules(Java(11), plain), WithModules(Java(9), std::vector<std::wstring>{L"java.xml.bind"})},
         1, JavaFit::LacksModule},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChooseJava(row.requirement, row.javas), row.expected);
        EXPECT_EQ(FitOf(row.requirement, row.javas.front()), row.firstFit);
    }
    EXPECT_EQ(ModulesLacking(fx, WithModules(Java(17), fxBaseOnly)), std::vector<std::wstring>{L"javafx.controls"});
    EXPECT_EQ(ModulesLacking(fx, WithModules(Java(17), std::nullopt)), std::vector<std::wstring>{});
}

}  // namespace
}  // namespace classdrop
