// The desktop advertising service: test adverts drawn inside the game. Each advert loads after a
// short delay (or never fills, when so configured); the test interstitial stays until the
// player closes it; the test rewarded video counts down visibly and pays only when the countdown
// has run to its end. Adverts show as element trees in the persistent scene:
//   "TestAd_Interstitial" / "TestAd_RewardedVideo" (full screen) with "TestAd_Label" and the
//   close control "TestAd_Close"; "TestAd_Banner" at the bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Engine.h"

namespace engine {

class Element;

class DesktopAdsSdk : public AdsSdk, private FrameHooks {
public:
    struct Settings {
        double loadDelaySeconds = 1.0;
        double rewardedVideoSeconds = 5.0;
        // No advert ever fills: loads fail (rewarded) or never finish (interstitial, banner).
        bool noFill = false;
    };
    // LEXILINK_ADS_NO_FILL=1 in the environment sets noFill.
    static Settings SettingsFromEnvironment();

    DesktopAdsSdk(Engine& engine, Settings settings);
    ~DesktopAdsSdk() override;

    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    RewardedVideoAd& RewardedVideo() override;
    void SetMediationConsent(const std::string& partner, bool consent) override;

    Settings& settings() { return settings_; }
    bool mediationConsent(const std::string& partner) const;
    // The full-screen advert on show, if any: "interstitial" or "rewarded".
    std::string showingKind() const;
    // The text the full-screen advert on show displays ("" when none).
    std::string showingLabel() const;
    // Seconds left of the rewarded video on show (0 when none or run out).
    double rewardedSecondsLeft() const;
    // Closes the full-screen advert on show, as its close control does; false when none.
    bool CloseShowingAd();

    // Internal: one advert object of this service.
    class Ad;

private:
    void BeginFrame(Engine& engine) override;
    enum class AdEvent { Loaded, FailedToLoad, Rewarded, Closed };
    void Post(uint64_t adId, AdEvent event);
    void Register(Ad* ad);
    void Unregister(Ad* ad);
    Element& CreateOverlay(const std::string& name);

    friend class Ad;
    friend class DesktopBanner;
    friend class DesktopInterstitial;
    friend class DesktopRewardedVideo;
    Engine& engine_;
    Settings settings_;
    std::unordered_map<std::string, bool> consent_;
    std::unordered_map<uint64_t, Ad*> ads_;
    struct PendingEvent {
        uint64_t adId;
        AdEvent event;
    };
    std::vector<PendingEvent> pending_;
    std::unique_ptr<RewardedVideoAd> rewarded_;
    uint64_t lastId_ = 0;
    Ad* showing_ = nullptr;
};

}  // namespace engine
