/*
 * Exercises the lifetime of Platform objects, the services one hands out, and the queue that
 * carries callbacks back to the main thread. Each platform gets its own temporary directory, so
 * preferences written by one test cannot reach another. Callbacks pass through a MainThreadQueue,
 * where they wait until Drain() runs them on the calling thread; the HTTP test relies on that for
 * its answer too.
 */
#include "engine/platform/Platform.h"

#include <thread>

#include <gtest/gtest.h>

#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

// Leaves the clock and language at their defaults, so a test that needs others sets them on the
// returned options. Two platforms alive together need different TempDirs to keep their data apart.
Platform::Options OptionsIn(const testing::TempDir& dir) {
    Platform::Options options;
    options.dataDirectory = dir / "data";
    options.contentDirectory = dir / "content";
    options.seed = 11;
    return options;
}

TEST(Platform, CurrentIsTheNewestLiveInstanceAndIsRestored) {
    testing::TempDir dirA, dirB;
    EXPECT_EQ(Platform::Current(), nullptr);
    {
        Platform outer(OptionsIn(dirA));
        EXPECT_EQ(Platform::Current(), &outer);
        {
            auto inner = std::make_unique<Platform>(OptionsIn(dirB));
            EXPECT_EQ(Platform::Current(), inner.get());
            inner.reset();
        }
        EXPECT_EQ(Platform::Current(), &outer);
    }
    EXPECT_EQ(Platform::Current(), nullptr);
}

// The older instance goes first here, so its destructor must not change which platform is current
// while the newer one lives.
TEST(Platform, OutOfOrderDestructionLeavesTheSurvivorCurrent) {
    testing::TempDir dirA, dirB;
    auto first = std::make_unique<Platform>(OptionsIn(dirA));
    auto second = std::make_unique<Platform>(OptionsIn(dirB));
    first.reset();
    EXPECT_EQ(Platform::Current(), second.get());
    second.reset();
    EXPECT_EQ(Platform::Current(), nullptr);
}

TEST(Platform, ServicesUseTheGivenDirectoriesSeedAndClock) {
    testing::TempDir dir;
    {
        Platform::Options options = OptionsIn(dir);
        options.clock = std::make_unique<SettableWallClock>(WallClock::Make(2026, 5, 4, 20, 0, 0));
        options.languageCode = "TR";
        // Nothing calls Save() on the preferences, so the 77 coins reach the disk when this
        // platform is destroyed. The enclosing block must therefore end before a second platform
        // opens the same directory.
        Platform platform(std::move(options));
        EXPECT_EQ(platform.paths().dataDirectory(), dir / "data");
        EXPECT_EQ(platform.prefs().file(), dir / "data" / "prefs.json");
        EXPECT_EQ(platform.clock().Now().hour, 20);
        // Turkish upper-cases i to a dotted capital, which shows that the language code reached
        // the locale.
        EXPECT_EQ(platform.locale().ToUpper("i"), "İ");
        EXPECT_EQ(platform.random().seed(), 11u);
        platform.prefs().SetInt("Coins", 77);
        // The installed settable clock is reused, not replaced.
        platform.UseSettableClock().Advance(3600);
        EXPECT_EQ(platform.clock().Now().hour, 21);
    }
    Platform again(OptionsIn(dir));
    EXPECT_EQ(again.prefs().GetInt("Coins"), 77);
    const std::int64_t systemNow = again.clock().Now().utcSeconds;
    SettableWallClock& clock = again.UseSettableClock();
    EXPECT_NEAR(static_cast<double>(clock.Now().utcSeconds), static_cast<double>(systemNow), 5.0);
    clock.Set(2020, 1, 1);
    EXPECT_EQ(again.clock().Now().year, 2020);
}

TEST(Platform, SharedHttpClientAnswersThroughThePlatformsQueue) {
    testing::TempDir dir;
    Platform platform(OptionsIn(dir));
    HttpClient& http = platform.http();
    EXPECT_EQ(&platform.http(), &http);
    bool called = false;
    // The unsupported scheme makes the request fail straight away, yet the error still arrives
    // through the queue and not from inside Send().
    http.Send({"GET", "gopher://example.org/", {}, {}, 1000}, [&](const HttpResponse& r) {
        called = true;
        EXPECT_EQ(r.error, HttpError::InvalidRequest);
    });
    EXPECT_FALSE(called);
    EXPECT_EQ(platform.mainThreadQueue().Drain(), 1u);
    EXPECT_TRUE(called);
}

TEST(MainThreadQueue, RunsPostedCallbacksOnlyWhenDrainedInOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.pending(), 100u);
    // A callback posted while draining waits for the next drain.
    queue.Post([&] { queue.Post([&] { ran.push_back(-1); }); });
    // The 100 callbacks from the worker plus the outer one make 101. The inner one is posted
    // during this drain and is left for the next, which returns 1.
    EXPECT_EQ(queue.Drain(), 101u);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran.back(), -1);
}

}  // namespace
}  // namespace engine
