// Several drops at once: every launcher writes a script of its own, every console runs its own
// class, and every launcher waits for the key in its own console, whatever the order of the keys.
#include "launch_checks.h"

#include "file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace classdrop::e2e {
namespace {

using test_support::SamePath;

constexpr int kLaunchers = 8;
// Fixed, so that a failing order can be replayed; printed with the order it gives.
constexpr std::mt19937::result_type kKeyOrderSeed = 20261212;

struct Drop {
    Runs Expected;
    std::wstring ClassFile;
    LauncherSession* Session = nullptr;
};

TEST(Concurrency, EightLaunchersEachRunTheirOwnClassAndEndOnTheirOwnKey) {
    E2eWorkspace workspace;
    std::vector<Drop> drops(kLaunchers);
    for (size_t i = 0; i < drops.size(); ++i) {
        const std::wstring number = std::to_wstring(i + 1);
        drops[i].Expected = Runs{.Folder = std::wstring(L"Drop ").append(number),
            .ClassName = std::wstring(L"Class").append(number)};
        drops[i].ClassFile = workspace.Resolve(drops[i].Expected.Folder) + L'\\' + drops[i].Expected.ClassName;
        drops[i].ClassFile += L".class";
        workspace.AddClassFile(drops[i].ClassFile);
    }
    // Started back to back, as when several drops follow each other: the consoles open together.
    for (auto& drop : drops) {
        drop.Session = &workspace.StartLauncher(InQuotes(drop.ClassFile));
    }
    for (const auto& drop : drops) {
        SCOPED_TRACE(Utf8(drop.Expected.ClassName));
        ASSERT_NO_FATAL_FAILURE(ExpectPaused(*drop.Session));
        ExpectConsoleShowsOnly(workspace, *drop.Session, drop.Expected);
        ExpectWaitingWithScript(*drop.Session, workspace.TempFolder());
    }

    const auto runs = workspace.StandInRuns();
    ASSERT_EQ(runs.size(), drops.size()) << "java must run once per launcher";
    for (const auto& drop : drops) {
        SCOPED_TRACE(Utf8(drop.Expected.ClassName));
        const auto ranThisClass = [&](const StandInRun& run) {
            return run.Arguments == std::vector<std::wstring>{drop.Expected.ClassName};
        };
        EXPECT_EQ(std::count_if(runs.begin(), runs.end(), ranThisClass), 1);
        const auto run = std::find_if(runs.begin(), runs.end(), ranThisClass);
        if (run != runs.end()) {
            EXPECT_TRUE(SamePath(run->Folder, workspace.Resolve(drop.Expected.Folder)))
                << "java ran in " << Utf8(run->Folder);
        }
    }

    std::vector<size_t> order(drops.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::shuffle(order.begin(), order.end(), std::mt19937(kKeyOrderSeed));
    std::string orderText;
    for (const size_t i : order) {
        orderText += ' ';
        orderText += Utf8(drops[i].Expected.ClassName);
    }
    std::printf("key order (seed %lu):%s\n", static_cast<unsigned long>(kKeyOrderSeed), orderText.c_str());
    SCOPED_TRACE(testing::Message() << "key order:" << orderText);

    for (size_t k = 0; k < order.size(); ++k) {
        LauncherSession& session = *drops[order[k]].Session;
        SCOPED_TRACE(testing::Message() << "key for " << Utf8(drops[order[k]].Expected.ClassName));
        ExpectEndsWithoutScript(session, workspace.TempFolder(), [&] { return session.PressKey(); });
        for (size_t later = k + 1; later < order.size(); ++later) {
            EXPECT_FALSE(drops[order[later]].Session->Launcher().HasEnded())
                << Utf8(drops[order[later]].Expected.ClassName) << " ended on another console's key";
        }
    }
    EXPECT_EQ(workspace.TempEntries(), std::vector<std::wstring>{}) << "every script must be gone";
}

}  // namespace
}  // namespace classdrop::e2e
