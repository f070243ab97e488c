// The mobile advertising service as the game uses it: bottom banners, interstitials and the one
// rewarded video of the app. Events are raised on the main thread, at the start of a frame.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdSignal.h"

namespace engine {

// An ad request; the game sends empty ones.
struct AdRequest {};

enum class AdPosition { Bottom, Top };

struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    AdSignal OnAdClosed;
};

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    AdSignal OnAdLoaded;
    AdSignal OnAdFailedToLoad;
    // The player watched long enough to earn the reward.
    AdSignal OnAdRewarded;
    AdSignal OnAdClosed;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // The single rewarded-video object of the app.
    virtual RewardedVideoAd& RewardedVideo() = 0;
    // Consent flag of a mediation partner network.
    virtual void SetMediationConsent(const std::string& partner, bool consent) = 0;
};

}  // namespace engine
