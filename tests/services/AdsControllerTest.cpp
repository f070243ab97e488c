/*
 * Drives the ads controller against a fake ad SDK and checks when it requests, shows and pays for
 * ads. Loading the scene puts the controller beside the economy component and hands it the fake
 * and a source for the current language. The tests then raise the fake's events by hand and read
 * its counters, which already include the requests made at start. The interval test writes the
 * economy's fields and expects the matching one in the controller.
 */
#include <gtest/gtest.h>

#include "FakeAdsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Element.h"
#include "services/AdsController.h"
#include "services/PlayFabLogin.h"

using namespace Lexilink;

namespace {

class Ads : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterBuilder("Game", [this](engine::Scene& scene) {
            auto& e = scene.root().CreateChild("Services");
            economy = &e.AddComponent<PlayFabLogin>();
            ads = &e.AddComponent<AdsController>();
            // Set inside the builder because the controller turns to the SDK at start, which has
            // already happened when LoadSceneNow returns.
            ads->adsSdk = &sdk;
            ads->currentLanguage = [this] { return language; };
        });
        engine.scenes().LoadSceneNow("Game");
    }
    // Declared before the engine so that it is destroyed after it: the controller holds a pointer
    // to this object and is subscribed to its events.
    FakeAdsSdk sdk;
    engine::Engine engine;
    PlayFabLogin* economy = nullptr;
    std::optional<std::string> language = "TR";
    AdsController* ads = nullptr;
};

}  // namespace

TEST_F(Ads, StartGivesConsentRequestsAVideoAndLoadsAnInterstitial) {
    EXPECT_TRUE(sdk.consentGiven);
    EXPECT_EQ(sdk.rewarded.loads, 1);
    EXPECT_EQ(sdk.interstitialsCreated, 1);
    EXPECT_EQ(sdk.latestInterstitial->loads, 1);
}

TEST_F(Ads, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    int paid = 0;
    sdk.rewarded.FinishLoading();
    // Adding the bool counts only earned calls: a callback with false would leave the sum at 0
    // too.
    ads->showAdd([&paid](bool earned) { paid += earned; });
    ASSERT_TRUE(sdk.rewarded.showing);
    sdk.rewarded.Close();  // closed early
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(sdk.rewarded.loads, 2) << "the next video is requested";
    EXPECT_FALSE(ads->rewardedVideoCallback) << "the request clears the callback";

    sdk.rewarded.FinishLoading();
    ads->showAdd([&paid](bool earned) { paid += earned; });
    sdk.rewarded.WatchToTheEnd();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(sdk.rewarded.loads, 3);
}

TEST_F(Ads, OffersWithoutALoadedVideoShowNothingAndTheLastCallbackWins) {
    int first = 0, second = 0;
    ads->showAdd([&first](bool) { ++first; });
    ads->showAdd([&second](bool) { ++second; });
    EXPECT_EQ(sdk.rewarded.shows, 0);
    // Raised with no video on screen, so this tests only which callback is held: the second offer
    // replaced the first.
    sdk.rewarded.OnAdRewarded.Raise();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Ads, FailedLoadIsRetriedAtOnce) {
    sdk.rewarded.OnAdFailedToLoad.Raise();
    EXPECT_EQ(sdk.rewarded.loads, 2);
}

TEST_F(Ads, IntervalByLanguageAndLevel) {
    economy->Untill_6Letter_AdsCount = 6;
    economy->Untill_7Letter_AdsCount = 7;
    economy->Untill_8Letter_AdsCount = 8;
    // The rows sit on both sides of each switch: for TR, level 104 gives 6, 105 gives 7, 534 is
    // back to 6 and 535 gives 8.
    struct Case {
        const char* language;
        int level, interval;
    } cases[] = {
        {"TR", 104, 6}, {"TR", 105, 7}, {"TR", 533, 7}, {"TR", 534, 6}, {"TR", 535, 8}, {"TR", 1019, 8}, {"TR", 1020, 6},
        {"RU", 96, 7},  {"RU", 904, 6}, {"RU", 905, 8}, {"ES", 868, 6}, {"ES", 869, 8}, {"PT", 103, 7}, {"PT", 926, 6},
        {"AZ", 97, 7},  {"L\u0130", 844, 6}, {"MA", 845, 8}, {"YU", 96, 6}, {"BU", 500, 7},
    };
    for (const Case& c : cases) {
        language = c.language;
        // No row expects -1, so a call that leaves the field alone fails instead of passing on the
        // previous row's value.
        ads->adsCount = -1;
        ads->check_AdsCount(c.level);
        EXPECT_EQ(ads->adsCount, c.interval) << c.language << " " << c.level;
    }
    for (const char* other : {"EN", "AL", "FR", "HL", "UK"}) {
        language = other;
        ads->adsCount = 5;
        ads->check_AdsCount(300);
        EXPECT_EQ(ads->adsCount, 5) << other;
    }
    language.reset();  // outside a game scene
    ads->check_AdsCount(300);
    EXPECT_EQ(ads->adsCount, 5);
}

TEST_F(Ads, InterstitialShowsOnlyWhenLoadedAndEveryCloseLoadsANewOne) {
    sdk.latestInterstitial->loaded = false;
    ads->gecikmeliReklam();
    EXPECT_EQ(sdk.interstitialShows, 0);
    sdk.latestInterstitial->loaded = true;
    ads->gecikmeliReklam();
    EXPECT_EQ(sdk.interstitialShows, 1);
    sdk.latestInterstitial->OnAdClosed.Raise();
    // One was created at start and one by the close.
    EXPECT_EQ(sdk.interstitialsCreated, 2);
}

TEST_F(Ads, BannerStates) {
    ads->showBannerAds();
    ASSERT_EQ(sdk.banners.size(), 1u);
    EXPECT_TRUE(ads->isBannerShown);
    EXPECT_TRUE(sdk.banners[0]->visible);
    ads->hidebannerads();
    EXPECT_FALSE(sdk.banners[0]->visible);
    EXPECT_FALSE(ads->isBannerShown);
    ads->showBanners_DisableHide();
    EXPECT_TRUE(sdk.banners[0]->visible);
    ads->hidebannerads();
    EXPECT_TRUE(sdk.banners[0]->visible) << "shown without entering the shown state";
    EXPECT_EQ(ads->BannerHeightInPixels(), 130);
}

TEST_F(Ads, ADestroyedControllerNoLongerReactsToTheSharedVideo) {
    engine.scenes().UnloadActive();
    // The events belong to the fake, which outlives the scene, so a handler left behind would call
    // into a destroyed controller.
    EXPECT_EQ(sdk.rewarded.OnAdRewarded.size(), 0u);
    EXPECT_EQ(sdk.rewarded.OnAdClosed.size(), 0u);
}
