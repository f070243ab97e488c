#include "engine/ads/DesktopAdsSdk.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Shared state of every desktop advert: its id, its loading countdown and its overlay.
class DesktopAdsSdk::Ad {
public:
    enum class State { Idle, Loading, Loaded, Showing };

    explicit Ad(DesktopAdsSdk& sdk) : sdk_(sdk) { sdk_.Register(this); }
    virtual ~Ad() {
        RemoveOverlay();
        sdk_.Unregister(this);
    }
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    uint64_t id() const { return id_; }
    State state() const { return state_; }

    virtual void Tick(Ticks delta) {
        if (state_ != State::Loading) return;
        loadLeft_ -= delta;
        if (loadLeft_ > 0) return;
        if (sdk_.settings_.noFill) {
            state_ = State::Idle;
            OnNoFill();
        } else {
            state_ = State::Loaded;
            OnLoaded();
        }
    }
    virtual void Raise(AdEvent event) = 0;
    virtual void OnClosedByPlayer() {}
    virtual const char* kind() const = 0;

    void StartLoading() {
        if (state_ == State::Showing) return;
        state_ = State::Loading;
        loadLeft_ = SecondsToTicks(sdk_.settings_.loadDelaySeconds);
    }
    void Close() {
        if (state_ != State::Showing) return;
        state_ = State::Idle;
        RemoveOverlay();
        if (sdk_.showing_ == this) sdk_.showing_ = nullptr;
        OnClosedByPlayer();
    }

protected:
    virtual void OnLoaded() {}
    virtual void OnNoFill() {}
    void RemoveOverlay() {
        if (overlay_) overlay_->Destroy();
        overlay_ = nullptr;
    }

    friend class DesktopAdsSdk;
    DesktopAdsSdk& sdk_;
    uint64_t id_ = 0;
    State state_ = State::Idle;
    Ticks loadLeft_ = 0;
    Element* overlay_ = nullptr;
};

namespace {

// The close control of a full-screen test advert.
class TestAdCloseButton : public ComponentBase<TestAdCloseButton> {
public:
    explicit TestAdCloseButton(DesktopAdsSdk* sdk = nullptr) : sdk_(sdk) {}
    bool WantsPointer() const override { return true; }
    void OnPointerClick(const PointerEvent&) override {
        if (sdk_) sdk_->CloseShowingAd();
    }

private:
    DesktopAdsSdk* sdk_;
};

}  // namespace

class DesktopBanner : public BannerView, public DesktopAdsSdk::Ad {
public:
    explicit DesktopBanner(DesktopAdsSdk& sdk) : Ad(sdk) {}
    void LoadAd(const AdRequest&) override { StartLoading(); }
    void Show() override {
        wantVisible_ = true;
        Refresh();
    }
    void Hide() override {
        wantVisible_ = false;
        Refresh();
    }
    void Raise(DesktopAdsSdk::AdEvent) override {}
    const char* kind() const override { return "banner"; }

protected:
    void OnLoaded() override { Refresh(); }

private:
    void Refresh() {
        const bool visible = wantVisible_ && state_ == State::Loaded;
        if (visible && !overlay_) {
            overlay_ = &sdk_.CreateOverlay("TestAd_Banner");
            overlay_->SetAnchors({0, 0}, {1, 0});
            overlay_->SetPivot({0.5f, 0});
            overlay_->SetSizeDelta({0, 130});
            overlay_->CreateChild("TestAd_Label");
        } else if (!visible) {
            RemoveOverlay();
        }
    }
    bool wantVisible_ = false;
};

class DesktopInterstitial : public InterstitialAd, public DesktopAdsSdk::Ad {
public:
    explicit DesktopInterstitial(DesktopAdsSdk& sdk) : Ad(sdk) {}
    void LoadAd(const AdRequest&) override { StartLoading(); }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        if (state_ != State::Loaded || sdk_.showing_) return;
        state_ = State::Showing;
        sdk_.showing_ = this;
        overlay_ = &sdk_.CreateOverlay("TestAd_Interstitial");
        overlay_->StretchToParent();
        overlay_->CreateChild("TestAd_Label");
        overlay_->CreateChild("TestAd_Close").AddComponent<TestAdCloseButton>(&sdk_);
    }
    void Raise(DesktopAdsSdk::AdEvent event) override {
        if (event == DesktopAdsSdk::AdEvent::Closed) OnAdClosed.Raise();
    }
    const char* kind() const override { return "interstitial"; }
    void OnClosedByPlayer() override { sdk_.Post(id_, DesktopAdsSdk::AdEvent::Closed); }
};

class DesktopRewardedVideo : public RewardedVideoAd, public DesktopAdsSdk::Ad {
public:
    explicit DesktopRewardedVideo(DesktopAdsSdk& sdk) : Ad(sdk) {}
    void LoadAd(const AdRequest&, const std::string&) override { StartLoading(); }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        if (state_ != State::Loaded || sdk_.showing_) return;
        state_ = State::Showing;
        sdk_.showing_ = this;
        playLeft_ = SecondsToTicks(sdk_.settings_.rewardedVideoSeconds);
        rewarded_ = false;
        overlay_ = &sdk_.CreateOverlay("TestAd_RewardedVideo");
        overlay_->StretchToParent();
        countdown_ = &overlay_->CreateChild("TestAd_Label");
        overlay_->CreateChild("TestAd_Close").AddComponent<TestAdCloseButton>(&sdk_);
        ShowCountdown();
    }
    void Tick(Ticks delta) override {
        Ad::Tick(delta);
        if (state_ != State::Showing || rewarded_) return;
        playLeft_ -= delta;
        if (playLeft_ <= 0) {
            playLeft_ = 0;
            rewarded_ = true;
            sdk_.Post(id_, DesktopAdsSdk::AdEvent::Rewarded);
        }
        ShowCountdown();
    }
    void Raise(DesktopAdsSdk::AdEvent event) override {
        switch (event) {
            case DesktopAdsSdk::AdEvent::Loaded: OnAdLoaded.Raise(); break;
            case DesktopAdsSdk::AdEvent::FailedToLoad: OnAdFailedToLoad.Raise(); break;
            case DesktopAdsSdk::AdEvent::Rewarded: OnAdRewarded.Raise(); break;
            case DesktopAdsSdk::AdEvent::Closed: OnAdClosed.Raise(); break;
        }
    }
    const char* kind() const override { return "rewarded"; }
    void OnClosedByPlayer() override {
        countdown_ = nullptr;
        sdk_.Post(id_, DesktopAdsSdk::AdEvent::Closed);
    }
    double secondsLeft() const { return state_ == State::Showing ? static_cast<double>(playLeft_) / kTicksPerSecond : 0; }

protected:
    void OnLoaded() override { sdk_.Post(id_, DesktopAdsSdk::AdEvent::Loaded); }
    void OnNoFill() override { sdk_.Post(id_, DesktopAdsSdk::AdEvent::FailedToLoad); }

private:
    void ShowCountdown() {
        if (!countdown_) return;
        const auto whole = static_cast<int>(std::ceil(secondsLeft()));
        label_ = rewarded_ ? "Reward earned - close the video" : "Reward in " + std::to_string(whole) + " s";
    }

public:
    const std::string& label() const { return label_; }

private:
    Ticks playLeft_ = 0;
    bool rewarded_ = false;
    Element* countdown_ = nullptr;
    std::string label_;
};

DesktopAdsSdk::Settings DesktopAdsSdk::SettingsFromEnvironment() {
    Settings settings;
    if (const char* noFill = std::getenv("LEXILINK_ADS_NO_FILL")) settings.noFill = std::string_view(noFill) == "1";
    return settings;
}

DesktopAdsSdk::DesktopAdsSdk(Engine& engine, Settings settings) : engine_(engine), settings_(settings) {
    engine_.AddHooks(this);
}

DesktopAdsSdk::~DesktopAdsSdk() {
    rewarded_.reset();
    engine_.RemoveHooks(this);
}

std::unique_ptr<BannerView> DesktopAdsSdk::CreateBannerView(const std::string&, AdSize, AdPosition) {
    return std::make_unique<DesktopBanner>(*this);
}

std::unique_ptr<InterstitialAd> DesktopAdsSdk::CreateInterstitial(const std::string&) {
    return std::make_unique<DesktopInterstitial>(*this);
}

RewardedVideoAd& DesktopAdsSdk::RewardedVideo() {
    if (!rewarded_) rewarded_ = std::make_unique<DesktopRewardedVideo>(*this);
    return *rewarded_;
}

void DesktopAdsSdk::SetMediationConsent(const std::string& partner, bool consent) { consent_[partner] = consent; }

bool DesktopAdsSdk::mediationConsent(const std::string& partner) const {
    auto it = consent_.find(partner);
    return it != consent_.end() && it->second;
}

std::string DesktopAdsSdk::showingKind() const { return showing_ ? showing_->kind() : ""; }

std::string DesktopAdsSdk::showingLabel() const {
    if (auto* video = dynamic_cast<const DesktopRewardedVideo*>(showing_)) return video->label();
    return showing_ ? "Test interstitial - close to continue" : "";
}

double DesktopAdsSdk::rewardedSecondsLeft() const {
    auto* video = dynamic_cast<const DesktopRewardedVideo*>(showing_);
    return video ? video->secondsLeft() : 0;
}

bool DesktopAdsSdk::CloseShowingAd() {
    if (!showing_) return false;
    showing_->Close();
    return true;
}

void DesktopAdsSdk::BeginFrame(Engine& engine) {
    const Ticks delta = engine.time().unscaledDeltaTicks();
    std::vector<Ad*> ads;
    ads.reserve(ads_.size());
    for (auto& [id, ad] : ads_) ads.push_back(ad);
    for (Ad* ad : ads) ad->Tick(delta);
    // Handlers may create and destroy adverts: look each one up again when its event is raised.
    auto events = std::move(pending_);
    pending_.clear();
    for (const auto& event : events) {
        auto it = ads_.find(event.adId);
        if (it != ads_.end()) it->second->Raise(event.event);
    }
}

void DesktopAdsSdk::Post(uint64_t adId, AdEvent event) { pending_.push_back({adId, event}); }

void DesktopAdsSdk::Register(Ad* ad) {
    ad->id_ = ++lastId_;
    ads_[ad->id_] = ad;
}

void DesktopAdsSdk::Unregister(Ad* ad) {
    ads_.erase(ad->id_);
    if (showing_ == ad) showing_ = nullptr;
}

Element& DesktopAdsSdk::CreateOverlay(const std::string& name) {
    Element& overlay = engine_.scenes().persistentScene().root().CreateChild(name);
    return overlay;
}

}  // namespace engine
