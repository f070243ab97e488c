/*
 * Runs a scene's adverts: a banner, an interstitial paced by finished levels and the rewarded
 * video. Awake subscribes to the rewarded video, then starts loading it and a first interstitial;
 * the closed events later start the next loads. OnLevelCompleted first picks the interval for the
 * level, then shows the loaded interstitial when the level number is a multiple of it. That advert
 * moves from interstitial_ to shownInterstitial_, which leaves room for its successor. Without
 * adsSdk nothing is created.
 */
#include "services/AdsController.h"

#include "engine/ads/AdsSdk.h"
#include "services/PlayFabLogin.h"

namespace Lexilink {

void AdsController::Awake() {
    SetInstance();
    if (!adsSdk) return;
    adsSdk->SetMediationConsent(mediationPartner, true);
    rewardBasedVideo_ = &adsSdk->RewardedVideo();
    rewardedSubscription_ = rewardBasedVideo_->OnAdRewarded.Subscribe([this] { RewardMethod(); });
    closedSubscription_ = rewardBasedVideo_->OnAdClosed.Subscribe([this] { ClosedVideoMethod(); });
    failedSubscription_ = rewardBasedVideo_->OnAdFailedToLoad.Subscribe([this] { VideoFailedToLoad(); });
    loadedSubscription_ = rewardBasedVideo_->OnAdLoaded.Subscribe([this] { HandleOnAdLoaded(); });
    // The handlers are subscribed before this first load, so that its loaded or failed event
    // reaches the controller.
    RequestRewardBasedVideo();
    YeniReklamAl();
}

// The rewarded video belongs to the app and outlives this scene's controller: only the live
// controller may react to it.
void AdsController::OnDestroy() {
    // Still null when Awake had no service; then there are no subscriptions to take back.
    if (!rewardBasedVideo_) return;
    rewardBasedVideo_->OnAdRewarded.Unsubscribe(rewardedSubscription_);
    rewardBasedVideo_->OnAdClosed.Unsubscribe(closedSubscription_);
    rewardBasedVideo_->OnAdFailedToLoad.Unsubscribe(failedSubscription_);
    rewardBasedVideo_->OnAdLoaded.Unsubscribe(loadedSubscription_);
    rewardBasedVideo_ = nullptr;
}

// The callback runs only from RewardMethod, so a video closed without a reward ends without
// calling it.
void AdsController::showAdd(RewardCallback callback) {
    rewardedVideoCallback = std::move(callback);
    if (rewardBasedVideo_ && rewardBasedVideo_->IsLoaded()) rewardBasedVideo_->Show();
}

void AdsController::RewardMethod() {
    if (rewardedVideoCallback) {
        auto callback = rewardedVideoCallback;  // the callback may offer another video
        callback(true);
    }
}

void AdsController::ClosedVideoMethod() { RequestRewardBasedVideo(); }

void AdsController::VideoFailedToLoad() { RequestRewardBasedVideo(); }

// Asking for the next video also ends the claim of the last one: the callback is cleared, so a
// later reward cannot run it again.
void AdsController::RequestRewardBasedVideo() {
    if (rewardBasedVideo_) rewardBasedVideo_->LoadAd(engine::AdRequest{}, rewardedUnitId);
    rewardedVideoCallback = nullptr;
}

void AdsController::YeniReklamAl() {
    if (!adsSdk) return;
    interstitial_ = adsSdk->CreateInterstitial(interstitialUnitId);
    engine::InterstitialAd* created = interstitial_.get();
    // The captured pointer only identifies the advert that closed, for the comparison in
    // OnInterstitialClosed.
    created->OnAdClosed.Subscribe([this, created] { OnInterstitialClosed(created); });
    interstitial_->LoadAd(engine::AdRequest{});
}

void AdsController::gecikmeliReklam() {
    if (!interstitial_ || !interstitial_->IsLoaded()) return;
    interstitial_->Show();
    // The advert on show is kept until the player closes it: the next one is made right after
    // this, and letting go of this one would take it off the screen at once.
    shownInterstitial_ = std::move(interstitial_);
}

void AdsController::OnInterstitialClosed(engine::InterstitialAd* closed) {
    // The service raises its events on a copy of the handlers: the advert may go from inside one.
    if (shownInterstitial_.get() == closed) shownInterstitial_.reset();
    YeniReklamAl();
}

bool AdsController::RewardedVideoReady() const { return rewardBasedVideo_ && rewardBasedVideo_->IsLoaded(); }

void AdsController::OnLevelCompleted(int32_t gameLevelNumber) {
    check_AdsCount(gameLevelNumber);
    // With adsCount 5, level 10 shows an advert and level 11 does not. The zero test comes first
    // because a modulo by zero is undefined.
    if (adsCount != 0 && gameLevelNumber % adsCount == 0) {
        gecikmeliReklam();
        YeniReklamAl();
    }
}

// Sets adsCount from the intervals held by PlayFabLogin. For "TR", level 100 takes the 6-letter
// interval, level 105 the 7-letter one and level 535 the 8-letter one. Without a language, an
// economy or ranges for the language, adsCount keeps its last value.
void AdsController::check_AdsCount(int whichLevel) {
    const std::optional<std::string> language = currentLanguage ? currentLanguage() : std::nullopt;
    PlayFabLogin* economy = PlayFabLogin::Instance();
    if (!language || !economy) return;
    struct Ranges {
        int sevenFrom, sevenTo, eightFrom, eightTo;
    };
    const std::string& code = *language;
    Ranges ranges{};
    if (code == "TR") ranges = {105, 533, 535, 1019};
    else if (code == "RU") ranges = {96, 903, 905, 1019};
    else if (code == "ES") ranges = {97, 867, 869, 1019};
    else if (code == "PT") ranges = {103, 925, 927, 1019};
    else if (code == "AZ" || code == "YU" || code == "BU" || code == "L\u0130" || code == "MA") ranges = {97, 843, 845, 1019};
    else return;
    if (ranges.sevenFrom <= whichLevel && whichLevel <= ranges.sevenTo) adsCount = economy->Untill_7Letter_AdsCount;
    else if (ranges.eightFrom <= whichLevel && whichLevel <= ranges.eightTo) adsCount = economy->Untill_8Letter_AdsCount;
    else adsCount = economy->Untill_6Letter_AdsCount;
}

void AdsController::showBannerAds() {
    isBannerShown = true;
    BannerRequest();
}

void AdsController::BannerRequest() {
    if (!adsSdk) return;
    banner_ = adsSdk->CreateBannerView(bannerUnitId, engine::AdSize::Banner(), engine::AdPosition::Bottom);
    banner_->LoadAd(engine::AdRequest{});
    banner_->Show();
}

void AdsController::hidebannerads() {
    if (!isBannerShown) return;
    if (banner_) banner_->Hide();
    isBannerShown = false;
}

void AdsController::showBanners_DisableHide() {
    if (!isBannerShown && banner_) banner_->Show();
}

float AdsController::BannerHeightInPixels() {
    // Zero stands for a height that has not been set yet.
    if (bannerSize == 0) bannerSize = 130;
    return bannerSize;
}

}  // namespace Lexilink
