// The desktop advertising service: test adverts drawn inside the game. Each advert loads after a
// short delay (or never fills, when so configured); the test interstitial stays until the
// player closes it; the test rewarded video counts down visibly and pays only when the countdown
// has run to its end. Adverts show as element trees on a canvas "TestAds" of the persistent
// scene, over every scene: "TestAd_Interstitial" / "TestAd_RewardedVideo" (full screen, taking
// every tap) with "TestAd_Label" and the close control "TestAd_Close"; "TestAd_Banner" along
// the bottom edge.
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
        // Height of the bottom banner in screen pixels (the strip the game keeps for it).
        int bannerHeightPixels = 130;
        // Font of the adverts' labels: a font name or file, empty for the system's default.
        std::string font;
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
    // Whether a banner is on screen.
    bool bannerVisible() const;

    // Internal: one advert object of this service.
    class Ad;
    // Internal: an advert's overlay is being destroyed (with its scene, say).
    void OverlayDestroyed(const Element& overlay);

private:
    void BeginFrame(Engine& engine) override;
    enum class AdEvent { Loaded, FailedToLoad, Rewarded, Closed };
    void Post(uint64_t adId, AdEvent event);
    void Register(Ad* ad);
    void Unregister(Ad* ad);
    static constexpr const char* kLayerName = "TestAds";
    enum class OverlayShape { FullScreen, BottomStrip };
    // The canvas over every scene that holds the adverts on show.
    Element& OverlayLayer();
    Element& CreateOverlay(const std::string& name, OverlayShape shape);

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
    // Held by the overlays' components, which may outlive the service in a scene's tear-down.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace engine
