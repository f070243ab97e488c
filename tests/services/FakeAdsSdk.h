// A scripted advertising service for tests: adverts load when told, and the test plays the
// player's part (earning the reward, closing).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsSdk.h"

// LoadAd only counts the request and never makes the advert ready; loaded is set from outside, by
// CreateInterstitial or by a test. Show spends the advert, so a second call counts nothing until
// loaded is set again. The total lives behind a pointer and so outlasts any single advert, but the
// counter must outlive them all.
struct FakeInterstitial : engine::InterstitialAd {
    explicit FakeInterstitial(int* shows) : shows_(shows) {}
    void LoadAd(const engine::AdRequest&) override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (!loaded) return;
        loaded = false;
        ++*shows_;
    }
    bool loaded = false;
    int loads = 0;

private:
    int* shows_;
};

struct FakeRewarded : engine::RewardedVideoAd {
    void LoadAd(const engine::AdRequest&, const std::string&) override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        // The commas keep all three changes under the one if, so showing without a loaded advert
        // changes nothing.
        if (loaded) ++shows, showing = true, loaded = false;
    }
    // The player watches to the end, then closes.
    void WatchToTheEnd() {
        // The reward comes first, while showing is still true. Calling Close alone plays a player
        // who leaves early.
        OnAdRewarded.Raise();
        Close();
    }
    void Close() {
        showing = false;
        OnAdClosed.Raise();
    }
    void FinishLoading() {
        // Set before the event, so a handler that shows the advert at once finds it loaded.
        loaded = true;
        OnAdLoaded.Raise();
    }
    bool loaded = false, showing = false;
    int loads = 0, shows = 0;
};

struct FakeBanner : engine::BannerView {
    void LoadAd(const engine::AdRequest&) override {}
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool visible = false;
};

class FakeAdsSdk : public engine::AdsSdk {
public:
    std::unique_ptr<engine::BannerView> CreateBannerView(const std::string&, engine::AdSize, engine::AdPosition) override {
        auto banner = std::make_unique<FakeBanner>();
        // The caller owns the banner; this pointer is valid only as long as the caller keeps it.
        banners.push_back(banner.get());
        return banner;
    }
    std::unique_ptr<engine::InterstitialAd> CreateInterstitial(const std::string&) override {
        auto ad = std::make_unique<FakeInterstitial>(&interstitialShows);
        // When the flag is false, a test makes the advert ready later through latestInterstitial.
        ad->loaded = interstitialsLoadAtOnce;
        latestInterstitial = ad.get();
        ++interstitialsCreated;
        return ad;
    }
    engine::RewardedVideoAd& RewardedVideo() override { return rewarded; }
    void SetMediationConsent(const std::string& partner, bool consent) override {
        consentPartner = partner;
        consentGiven = consent;
    }

    FakeRewarded rewarded;
    FakeInterstitial* latestInterstitial = nullptr;
    std::vector<FakeBanner*> banners;
    bool interstitialsLoadAtOnce = true;
    int interstitialShows = 0;
    int interstitialsCreated = 0;
    std::string consentPartner;
    bool consentGiven = false;
};
