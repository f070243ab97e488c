/*
 * Runs the analytics and economy services on a platform with its own data folder. Analytics events
 * are written as JSON lines and read back from the file; prices begin at their defaults and may be
 * replaced by cached preferences at start. A component has done its start-up reading by the time
 * Add returns, so preferences and reachability must be set before that call. The platform counts
 * as offline until a test says otherwise.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Element.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempDir.h"
#include "services/GA_LogManager.h"
#include "services/PlayFabLogin.h"

using namespace Lexilink;

namespace {

class Services : public ::testing::Test {
protected:
    Services() {
        engine::Platform::Options options;
        options.dataDirectory = dir.path();
        platform = std::make_unique<engine::Platform>(std::move(options));
    }
    // The engine goes first, so its components are destroyed while the platform still exists.
    ~Services() override {
        engine.reset();
        platform.reset();
    }
    template <typename T>
    T& Add() {
        engine->scenes().RegisterBuilder("S", [this](engine::Scene& scene) { scene.root().CreateChild("Services"); });
        // The scene is loaded once per engine: a second Add puts its component on the same
        // element, while a replaced engine has no active scene and loads its own.
        if (!engine->scenes().activeScene()) engine->scenes().LoadSceneNow("S");
        T& component = engine->scenes().activeScene()->root().child(0)->AddComponent<T>();
        return component;
    }
    std::vector<engine::JsonValue> Lines() {
        std::vector<engine::JsonValue> lines;
        std::ifstream in(dir.path() / engine::JsonLinesAnalytics::kFileName);
        // Each line must be a complete JSON value. If nothing was written and the file does not
        // exist, getline fails at once and the list stays empty.
        for (std::string line; std::getline(in, line);) lines.push_back(*engine::Json::Parse(line));
        return lines;
    }
    engine::testing::TempDir dir;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

}  // namespace

TEST_F(Services, AnalyticsEventsBecomeJsonLinesOnlyWhileOnline) {
    auto& analytics = Add<GA_LogManager>();
    // The clock is fixed at 1000 so that the first line can be compared as a whole string, time
    // included.
    analytics.SetSdk(std::make_shared<engine::JsonLinesAnalytics>(dir.path() / engine::JsonLinesAnalytics::kFileName,
                                                                  [] { return 1000.0; }));
    analytics.EarnCoin_Logs(30, "ExtraWord");
    EXPECT_TRUE(Lines().empty()) << "offline reports are dropped";

    platform->device().SetInternetReachable(true);
    analytics.EarnCoin_Logs(30, "ExtraWord");
    analytics.SpendCoin_Logs(100, "Hint");
    analytics.Progress_Start_Logs(21);
    analytics.Progress_Complete_Logs(21);
    analytics.Custom_Dimensions("L\u0130");
    analytics.Custom_Dimensions("TR");
    auto lines = Lines();
    // Six reports were made since going online, so the one dropped earlier was not kept and sent
    // later.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(engine::Json::Write(lines[0]),
              R"({"event":"resource","flow":"source","currency":"Coin","amount":30.0,"itemType":"ExtraWord","itemId":"ExtraWord","time":1000.0})");
    EXPECT_EQ(lines[1]["flow"], "sink");
    EXPECT_EQ(lines[1]["itemId"], "Hint");
    EXPECT_EQ(lines[2]["progression"], "Start_Level_21");
    EXPECT_EQ(lines[3]["status"], "complete");
    EXPECT_EQ(lines[3]["progression"], "Complete_Level_21");
    EXPECT_EQ(lines[4]["value"], "LI");
    EXPECT_EQ(lines[5]["value"], "TR");
}

TEST_F(Services, EconomyDefaultsThenTheCacheOnAnOfflineStart) {
    {
        auto& economy = Add<PlayFabLogin>();
        EXPECT_EQ(economy.hint_Price, 100);
        EXPECT_EQ(economy.LevelComplete_Price, 30);
        EXPECT_EQ(economy.Untill_6Letter_AdsCount, 100);
        // The ten values all differ, so two prices swapped between storing and reading would show
        // below.
        economy.StoreEconomy(110, 310, 210, 220, 35, 40, 55, 320, 2, 120);
        EXPECT_EQ(economy.hint_Price, 100) << "storing does not touch the fields";
        // Storing has already saved the preferences, with no separate save needed from the caller.
        EXPECT_FALSE(platform->prefs().hasUnsavedChanges());
    }
    // Acts as a restart: the platform and its preferences stay while the components go. The block
    // above ends first because its reference dies with the old engine.
    engine = std::make_unique<engine::Engine>();
    auto& offline = Add<PlayFabLogin>();
    EXPECT_EQ(offline.hint_Price, 110);
    EXPECT_EQ(offline.multiHint_Price, 310);
    EXPECT_EQ(offline.CategoryFinish_Price, 210);
    EXPECT_EQ(offline.DailyBonusFirstDay_Price, 220);
    EXPECT_EQ(offline.ExtraWord_Price, 35);
    EXPECT_EQ(offline.LevelComplete_Price, 40);
    EXPECT_EQ(offline.Video_Price, 55);
    EXPECT_EQ(offline.Tutorial_Price, 320);
    EXPECT_EQ(offline.AwardCoins_Price, 2);
    EXPECT_EQ(offline.PassedUsers_Price, 120);
}

TEST_F(Services, ACachedPriceOutOfRangeIsRefusedOnAnOfflineStart) {
    // Values are judged one by one: the two out of range fall back to 100 and 30, while the 40
    // from the same cache is taken.
    platform->prefs().SetInt("hint_Price", -1000);
    platform->prefs().SetInt("LevelComplete_Price", 2147483647);
    platform->prefs().SetInt("ExtraWord_Price", 40);
    // Must exist before Add, since the warning is logged while the component starts.
    engine::LogCapture log;
    auto& offline = Add<PlayFabLogin>();
    EXPECT_EQ(offline.hint_Price, 100);
    EXPECT_EQ(offline.LevelComplete_Price, 30);
    EXPECT_EQ(offline.ExtraWord_Price, 40);
    EXPECT_TRUE(log.Contains("The cached \"hint_Price\" of -1000 is outside", engine::LogLevel::Warning));
}

TEST_F(Services, AnOnlineStartWithABackEndIgnoresTheCache) {
    platform->prefs().SetInt("hint_Price", 999);
    platform->device().SetInternetReachable(true);
    // Add would not do here: it returns after the component has decided about the cache, too late
    // to give it a back end.
    engine->scenes().RegisterBuilder("Online", [](engine::Scene& scene) {
        // A loopback port where nothing listens: the login fails, the cache is still not read.
        scene.root().CreateChild("Services").AddComponent<PlayFabLogin>().backendSettings =
            engine::BackendSettings{"http://127.0.0.1:9", "T", 1000};
    });
    engine->scenes().LoadSceneNow("Online");
    EXPECT_EQ(PlayFabLogin::Instance()->hint_Price, 100);
}
