/*
 * Plays adverts in simulated time: each test builds a DesktopAdsSdk on the fixture's engine, moves
 * time with Advance and checks the events, the SDK's state or the elements placed in the
 * persistent scene. Loading takes 0.5 seconds and a rewarded video 3, so the advances are chosen
 * to fall before or after those moments. The SDK reads its settings when built, so a test that
 * changes them does so first.
 */
#include <gtest/gtest.h>

#include "engine/ads/DesktopAdsSdk.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class DesktopAds : public ::testing::Test {
protected:
    DesktopAds() {
        engine.scenes().RegisterBuilder("Empty", [](Scene&) {});
        engine.scenes().LoadSceneNow("Empty");
    }
    // Gives null when no such element stands in the persistent scene, which the tests use to see
    // that an advert is gone.
    Element* Overlay(const std::string& name) { return engine.scenes().persistentScene().root().Find(name); }
    // Subscribes counters to the rewarded video's four events.
    void Watch(RewardedVideoAd& video) {
        // The handlers hold a pointer to the fixture, which outlives the SDK because each test
        // keeps that as a local.
        video.OnAdLoaded.Subscribe([this] { ++loaded; });
        video.OnAdFailedToLoad.Subscribe([this] { ++failed; });
        video.OnAdRewarded.Subscribe([this] { ++rewarded; });
        video.OnAdClosed.Subscribe([this] { ++closed; });
    }
    Engine engine;
    DesktopAdsSdk::Settings settings = [] {
        DesktopAdsSdk::Settings s;
        s.loadDelaySeconds = 0.5;
        s.rewardedVideoSeconds = 3.0;
        return s;
    }();
    int loaded = 0, failed = 0, rewarded = 0, closed = 0;
};

}  // namespace

TEST_F(DesktopAds, RewardedVideoLoadsAfterADelayAndPaysAtTheEndOfItsCountdown) {
    DesktopAdsSdk sdk(engine, settings);
    RewardedVideoAd& video = sdk.RewardedVideo();
    Watch(video);
    video.LoadAd(AdRequest{}, "unit");
    // At 0.4 seconds the load is still waiting; the next 0.2 carry it past 0.5.
    engine.Advance(0.4);
    EXPECT_FALSE(video.IsLoaded());
    engine.Advance(0.2);
    EXPECT_TRUE(video.IsLoaded());
    EXPECT_EQ(loaded, 1);

    video.Show();
    EXPECT_EQ(sdk.showingKind(), "rewarded");
    ASSERT_NE(Overlay("TestAd_RewardedVideo"), nullptr);
    ASSERT_NE(Overlay("TestAd_Close"), nullptr);
    // One of three seconds has passed, so the label says 2.
    engine.Advance(1.0);
    EXPECT_EQ(sdk.showingLabel(), "Reward in 2 s");
    EXPECT_EQ(rewarded, 0);
    // Now 3.1 seconds in: the reward comes while the video is still open, and closing it later
    // must not pay again.
    engine.Advance(2.1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(sdk.showingLabel(), "Reward earned - close the video");
    EXPECT_TRUE(sdk.CloseShowingAd());
    // The closed event and the overlay's removal are checked after one more frame.
    engine.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(sdk.showingKind(), "");
    EXPECT_EQ(Overlay("TestAd_RewardedVideo"), nullptr);
}

TEST_F(DesktopAds, ClosingTheVideoEarlyPaysNothing) {
    DesktopAdsSdk sdk(engine, settings);
    RewardedVideoAd& video = sdk.RewardedVideo();
    Watch(video);
    video.LoadAd(AdRequest{}, "unit");
    engine.Advance(0.6);
    video.Show();
    engine.Advance(2.0);
    sdk.CloseShowingAd();
    // Together with the two seconds before closing this makes four, past the three-second
    // countdown, so a countdown still running after the close would show up as a reward.
    engine.Advance(2.0);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(video.IsLoaded()) << "a shown video is used up";
}

TEST_F(DesktopAds, NoFillFailsRewardedLoadsAndNeverFillsInterstitials) {
    settings.noFill = true;
    DesktopAdsSdk sdk(engine, settings);
    RewardedVideoAd& video = sdk.RewardedVideo();
    Watch(video);
    video.LoadAd(AdRequest{}, "unit");
    auto interstitial = sdk.CreateInterstitial("unit");
    interstitial->LoadAd(AdRequest{});
    engine.Advance(1.0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_FALSE(interstitial->IsLoaded());
    // Showing an advert that never loaded must leave nothing on screen.
    interstitial->Show();
    EXPECT_EQ(sdk.showingKind(), "");
}

TEST_F(DesktopAds, InterstitialStaysUntilClosedAndItsCloseHandlerMayReplaceIt) {
    DesktopAdsSdk sdk(engine, settings);
    std::unique_ptr<InterstitialAd> current = sdk.CreateInterstitial("unit");
    int replaced = 0;
    std::function<void()> reload;
    // Held in a std::function captured by reference so that it can subscribe itself again to each
    // replacement. Assigning current destroys the old advert while its closed event is still being
    // raised, which the SDK has to withstand.
    reload = [&] {
        ++replaced;
        current = sdk.CreateInterstitial("unit");  // destroys the advert raising the event
        current->OnAdClosed.Subscribe(reload);
        current->LoadAd(AdRequest{});
    };
    current->OnAdClosed.Subscribe(reload);
    current->LoadAd(AdRequest{});
    engine.Advance(0.6);
    ASSERT_TRUE(current->IsLoaded());
    current->Show();
    engine.Advance(30);
    EXPECT_EQ(sdk.showingKind(), "interstitial") << "waits for the player";
    ASSERT_NE(Overlay("TestAd_Interstitial"), nullptr);
    sdk.CloseShowingAd();
    engine.Step();
    EXPECT_EQ(replaced, 1);
    // The replacement starts a load of its own and needs the full delay again.
    engine.Advance(0.6);
    EXPECT_TRUE(current->IsLoaded());
}

TEST_F(DesktopAds, BannerAppearsOnceLoadedAndHides) {
    DesktopAdsSdk sdk(engine, settings);
    auto banner = sdk.CreateBannerView("unit", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    // Show comes before the load has finished: nothing appears yet, but the request is kept and
    // the banner turns up on loading without a second call.
    banner->Show();
    EXPECT_EQ(Overlay("TestAd_Banner"), nullptr);
    engine.Advance(0.6);
    EXPECT_NE(Overlay("TestAd_Banner"), nullptr);
    banner->Hide();
    engine.Step();
    EXPECT_EQ(Overlay("TestAd_Banner"), nullptr);
}

// The adverts stand on a canvas of their own over the scene: a full-screen one takes every tap
// away from the game, and the banner is as many screen pixels tall as the strip kept for it.
TEST_F(DesktopAds, AdvertsCoverTheGameOnACanvasOfTheirOwn) {
    DesktopAdsSdk sdk(engine, settings);
    engine.SetScreenSize(540, 960);
    auto banner = sdk.CreateBannerView("unit", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    banner->Show();
    auto interstitial = sdk.CreateInterstitial("unit");
    interstitial->LoadAd(AdRequest{});
    engine.Advance(0.6);
    interstitial->Show();
    engine.Step();
    EXPECT_TRUE(sdk.bannerVisible());

    Element* overlay = Overlay("TestAds");
    ASSERT_NE(overlay, nullptr);
    const Canvas* canvas = overlay->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    Element* strip = overlay->Find("TestAd_Banner");
    ASSERT_NE(strip, nullptr);
    // The strip's height is in canvas units, and the scale factor turns it into screen pixels: at
    // a factor of 0.5, 100 units would be 50 pixels.
    EXPECT_NEAR(strip->rect().height * canvas->scaleFactor(), settings.bannerHeightPixels, 0.5);

    Element* cover = overlay->Find("TestAd_Interstitial");
    ASSERT_NE(cover, nullptr);
    const Image* image = cover->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->WantsPointer()) << "the game beneath takes no taps";
    // The cover must be as large as the whole canvas, or taps at its edges would reach the game.
    EXPECT_EQ(cover->rect().width, overlay->rect().width);
    EXPECT_EQ(cover->rect().height, overlay->rect().height);
    EXPECT_EQ(cover->Find("TestAd_Label")->GetComponent<Text>()->text(), sdk.showingLabel());
}

TEST_F(DesktopAds, MediationConsentIsRemembered) {
    DesktopAdsSdk sdk(engine, settings);
    // Consent not yet given for a name reads as false.
    EXPECT_FALSE(sdk.mediationConsent("partner"));
    sdk.SetMediationConsent("partner", true);
    EXPECT_TRUE(sdk.mediationConsent("partner"));
}
