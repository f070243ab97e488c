// Banners, paced interstitials and the shared rewarded video, through the advertising service.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/LevelAdverts.h"
#include "core/SingletonComponent.h"

namespace engine {
class AdsSdk;
class BannerView;
class InterstitialAd;
class RewardedVideoAd;
}  // namespace engine

namespace Lexilink {

class AdsController : public SingletonComponent<AdsController>, public LevelAdverts {
public:
    // Where a screen reserves the banner's strip.
    enum class BannerPosition { Top = 0, Bottom = 1 };

    // Set in the scene.
    bool enableAdMobBannerAds = true;
    engine::AdsSdk* adsSdk = nullptr;  // the app's advertising service; none: no adverts at all
    std::string bannerUnitId = "desktop-test-banner";
    std::string interstitialUnitId = "desktop-test-interstitial";
    std::string rewardedUnitId = "desktop-test-rewarded";
    std::string mediationPartner = "desktop-test-partner";
    // The interface language of the game scene on show ("TR", …), nothing outside one: the
    // interstitials' interval depends on it. Connected by the scene assembly.
    std::function<std::optional<std::string>()> currentLanguage;

    RewardCallback rewardedVideoCallback;
    bool isBannerShown = false;
    int adsCount = 5;
    float bannerSize = 0;

    void Awake() override;
    void OnDestroy() override;

    // Rewarded video.
    void showAdd(RewardCallback callback) override;
    void RewardMethod();
    void ClosedVideoMethod();
    void VideoFailedToLoad();
    void HandleOnAdLoaded() {}
    void RequestRewardBasedVideo();
    // Whether a rewarded video is loaded, so that an offer can show one now.
    bool RewardedVideoReady() const;

    // Interstitial.
    void YeniReklamAl();
    void gecikmeliReklam();
    void check_AdsCount(int whichLevel);
    void OnLevelCompleted(int32_t gameLevelNumber) override;

    // Banner.
    void showBannerAds();
    void BannerRequest();
    void hidebannerads();
    void showBanners_DisableHide();
    bool IsBannerAdsEnabled() const { return enableAdMobBannerAds; }
    float BannerHeightInPixels();

    engine::InterstitialAd* Interstitial_Ad() const { return interstitial_.get(); }
    // The interstitial on show, until its closed event.
    engine::InterstitialAd* shownInterstitial() const { return shownInterstitial_.get(); }
    engine::BannerView* bannerView() const { return banner_.get(); }

private:
    void OnInterstitialClosed(engine::InterstitialAd* closed);

    engine::RewardedVideoAd* rewardBasedVideo_ = nullptr;
    std::unique_ptr<engine::BannerView> banner_;
    std::unique_ptr<engine::InterstitialAd> interstitial_;
    std::unique_ptr<engine::InterstitialAd> shownInterstitial_;
    uint64_t rewardedSubscription_ = 0, closedSubscription_ = 0, failedSubscription_ = 0, loadedSubscription_ = 0;
};

}  // namespace Lexilink
