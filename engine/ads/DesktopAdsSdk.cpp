/*
 * Plays out the life of test adverts within the engine's frame loop: they load after a delay, show
 * as element trees and report back through a queue of events. Callers own their adverts, except
 * the one rewarded video, which the service keeps; an advert enters the service's id table when
 * constructed and leaves it when destroyed, so it must not outlive the service. At the start of a
 * frame the service ticks the registered adverts, then raises the queued events on those that
 * still exist. The two full-screen kinds share a single slot for the advert on show, which banners
 * do not use. Overlays belong to the persistent scene and can go before their advert or after the
 * service, so each side is told of, or checks for, the other's end.
 */
#include "engine/ads/DesktopAdsSdk.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

// Shared state of every desktop advert: its id, its loading countdown and its overlay.
class DesktopAdsSdk::Ad {
public:
    // Goes Idle, Loading, Loaded, Showing and back to Idle, so a full-screen advert has to be
    // loaded again after each showing. A load without fill falls from Loading to Idle. A banner
    // never enters Showing: it stays Loaded while on screen.
    enum class State { Idle, Loading, Loaded, Showing };

    explicit Ad(DesktopAdsSdk& sdk) : sdk_(sdk) { sdk_.Register(this); }
    virtual ~Ad() {
        // A real service keeps a full-screen advert up until the player closes it; an app that
        // drops its advert object while it shows has lost the closed event, and says so.
        if (state_ == State::Showing)
            Log::Warning(std::string("[DesktopAdsSdk] A ") + "full-screen advert was destroyed while on show; "
                         "it closes without its closed event");
        RemoveOverlay();
        // Also frees the slot of the advert on show. Events still queued under this id will find
        // no advert and be dropped.
        sdk_.Unregister(this);
    }
    // The service's table holds this object's address under its id; a copy would carry the same id
    // and, when destroyed, remove the original's entry.
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    uint64_t id() const { return id_; }
    State state() const { return state_; }

    virtual void Tick(Ticks delta) {
        if (state_ != State::Loading) return;
        // With a delay of 1 s and frames of 0.4 s, 0.6, 0.2 and then -0.2 s are left, so the
        // advert loads on the third tick. Even a delay of 0 waits for a tick, so loading never
        // completes inside LoadAd.
        loadLeft_ -= delta;
        if (loadLeft_ > 0) return;
        // Read when the countdown ends, not when it starts, so a change to the settings during a
        // load still decides its outcome.
        if (sdk_.settings_.noFill) {
            state_ = State::Idle;
            OnNoFill();
        } else {
            // Set before the hook runs, because the banner's OnLoaded decides from state_ whether
            // to appear.
            state_ = State::Loaded;
            OnLoaded();
        }
    }
    virtual void Raise(AdEvent event) = 0;
    virtual void OnClosedByPlayer() {}
    virtual const char* kind() const = 0;

    void StartLoading() {
        // An advert on show ignores the request. In any other state the full delay starts afresh,
        // and an advert that was already loaded stops being so until it runs out.
        if (state_ == State::Showing) return;
        state_ = State::Loading;
        loadLeft_ = SecondsToTicks(sdk_.settings_.loadDelaySeconds);
    }
    void Close() {
        // Makes a second close harmless: one showing gives at most one closed event.
        if (state_ != State::Showing) return;
        state_ = State::Idle;
        RemoveOverlay();
        if (sdk_.showing_ == this) sdk_.showing_ = nullptr;
        OnClosedByPlayer();
    }

protected:
    virtual void OnLoaded() {}
    virtual void OnNoFill() {}
    void SetLabel(const std::string& text) {
        if (!overlay_) return;
        if (Element* label = overlay_->Find("TestAd_Label"))
            if (auto* t = label->GetComponent<Text>()) t->SetText(text);
    }
    void RemoveOverlay() {
        // The element belongs to the scene, so it is destroyed through the scene's own means and
        // the pointer is dropped at once; the next showing builds a new one.
        if (overlay_) overlay_->Destroy();
        overlay_ = nullptr;
    }

    // A class has no special access to the members of a class nested in it; the service needs this
    // to set id_ and overlay_.
    friend class DesktopAdsSdk;
    DesktopAdsSdk& sdk_;
    uint64_t id_ = 0;
    State state_ = State::Idle;
    Ticks loadLeft_ = 0;
    Element* overlay_ = nullptr;
};

namespace {

constexpr const char* kInterstitialLabel = "Test interstitial - close to continue";

// The close control of a full-screen test advert.
// Tells the advert that its overlay went, when a scene tear-down takes it before the advert.
class TestAdOverlayLink : public ComponentBase<TestAdOverlayLink> {
public:
    TestAdOverlayLink() = default;
    TestAdOverlayLink(DesktopAdsSdk* sdk, std::weak_ptr<const bool> sdkAlive)
        : sdk_(sdk), sdkAlive_(std::move(sdkAlive)) {}
    void OnDestroy() override {
        // The token dies with the service. If the scene is torn down later, lock gives null and
        // the stale sdk_ pointer is not followed.
        if (sdk_ && sdkAlive_.lock()) sdk_->OverlayDestroyed(element());
    }

private:
    DesktopAdsSdk* sdk_ = nullptr;
    std::weak_ptr<const bool> sdkAlive_;
};

}  // namespace

class DesktopBanner : public BannerView, public DesktopAdsSdk::Ad {
public:
    explicit DesktopBanner(DesktopAdsSdk& sdk) : Ad(sdk) {}
    void LoadAd(const AdRequest&) override { StartLoading(); }
    void Show() override {
        // Only records the wish when the banner is not loaded yet; OnLoaded then brings it up.
        // Hide withdraws the wish but keeps the loaded state, so a later Show needs no new load.
        wantVisible_ = true;
        Refresh();
    }
    void Hide() override {
        wantVisible_ = false;
        Refresh();
    }
    void Raise(DesktopAdsSdk::AdEvent) override {}
    const char* kind() const override { return "banner"; }
    bool visible() const { return overlay_ != nullptr; }
    void Tick(Ticks delta) override {
        Ad::Tick(delta);
        // Repeated each frame because the canvas scale can change while the banner is up.
        if (overlay_) FitHeight();
    }

protected:
    void OnLoaded() override { Refresh(); }

private:
    void Refresh() {
        const bool visible = wantVisible_ && state_ == State::Loaded;
        if (visible && !overlay_) {
            overlay_ = &sdk_.CreateOverlay("TestAd_Banner", DesktopAdsSdk::OverlayShape::BottomStrip);
            FitHeight();
            SetLabel("Test banner");
        } else if (!visible) {
            RemoveOverlay();
        }
    }
    // The banner is as many screen pixels tall as the game keeps for it, whatever the canvas scale.
    void FitHeight() {
        const Canvas* canvas = Canvas::Of(*overlay_);
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        // Turns screen pixels into canvas units: 130 pixels at a scale of 0.5 need a height of
        // 260. Without a canvas or a positive scale, 1 is used, which also avoids dividing by
        // zero.
        const float height = static_cast<float>(sdk_.settings_.bannerHeightPixels) / (scale > 0 ? scale : 1.0f);
        if (overlay_->sizeDelta().y != height) overlay_->SetSizeDelta({0, height});
    }
    bool wantVisible_ = false;
};

class DesktopInterstitial : public InterstitialAd, public DesktopAdsSdk::Ad {
public:
    explicit DesktopInterstitial(DesktopAdsSdk& sdk) : Ad(sdk) {}
    void LoadAd(const AdRequest&) override { StartLoading(); }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        // Refused while another full-screen advert is up; this one stays Loaded and can be shown
        // later.
        if (state_ != State::Loaded || sdk_.showing_) return;
        state_ = State::Showing;
        sdk_.showing_ = this;
        overlay_ = &sdk_.CreateOverlay("TestAd_Interstitial", DesktopAdsSdk::OverlayShape::FullScreen);
        SetLabel(kInterstitialLabel);
    }
    void Raise(DesktopAdsSdk::AdEvent event) override {
        if (event == DesktopAdsSdk::AdEvent::Closed) OnAdClosed.Raise();
    }
    const char* kind() const override { return "interstitial"; }
    // Queued rather than raised, since Close may be running inside the close button's own click;
    // the game's handlers get it at the start of a frame.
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
        // Forgets the text of the last showing. Had that one been closed at "Reward in 5 s", the
        // new countdown would begin with the same text, and ShowCountdown would skip writing it to
        // the new overlay.
        label_.clear();
        overlay_ = &sdk_.CreateOverlay("TestAd_RewardedVideo", DesktopAdsSdk::OverlayShape::FullScreen);
        // Serves only as a sign that a countdown is up; the text is written through SetLabel,
        // which looks the label up again.
        countdown_ = overlay_->Find("TestAd_Label");
        ShowCountdown();
    }
    void Tick(Ticks delta) override {
        Ad::Tick(delta);
        // Once the reward is earned the countdown stops, so it is posted once per showing. Closing
        // earlier posts only Closed.
        if (state_ != State::Showing || rewarded_) return;
        playLeft_ -= delta;
        if (playLeft_ <= 0) {
            playLeft_ = 0;
            rewarded_ = true;
            // Ticks run before the queue is emptied, so this reaches the game in the same frame.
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
        // Rounded up, so 4.2 s left reads 5 and 0.1 s still reads 1.
        const auto whole = static_cast<int>(std::ceil(secondsLeft()));
        std::string label = rewarded_ ? "Reward earned - close the video" : "Reward in " + std::to_string(whole) + " s";
        // Called every tick, but the text changes about once a second; the label is left alone in
        // between.
        if (label == label_) return;
        label_ = std::move(label);
        SetLabel("Test video\n" + label_);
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
    // Only the exact value "1" turns fill off; anything else, such as "true", leaves it on.
    if (const char* noFill = std::getenv("LEXILINK_ADS_NO_FILL")) settings.noFill = std::string_view(noFill) == "1";
    return settings;
}

DesktopAdsSdk::DesktopAdsSdk(Engine& engine, Settings settings) : engine_(engine), settings_(settings) {
    engine_.AddHooks(this);
}

DesktopAdsSdk::~DesktopAdsSdk() {
    // Done while the service is still whole: the advert's destructor removes its overlay and
    // unregisters, which uses the table and the showing slot.
    rewarded_.reset();
    engine_.RemoveHooks(this);
}

// Unit id, size and position are ignored: the strip lies along the bottom edge and takes its
// height from the settings.
std::unique_ptr<BannerView> DesktopAdsSdk::CreateBannerView(const std::string&, AdSize, AdPosition) {
    return std::make_unique<DesktopBanner>(*this);
}

std::unique_ptr<InterstitialAd> DesktopAdsSdk::CreateInterstitial(const std::string&) {
    return std::make_unique<DesktopInterstitial>(*this);
}

RewardedVideoAd& DesktopAdsSdk::RewardedVideo() {
    // Made on first use and then kept, so the reference and the handlers subscribed to it hold for
    // the service's lifetime.
    if (!rewarded_) rewarded_ = std::make_unique<DesktopRewardedVideo>(*this);
    return *rewarded_;
}

void DesktopAdsSdk::SetMediationConsent(const std::string& partner, bool consent) { consent_[partner] = consent; }

bool DesktopAdsSdk::mediationConsent(const std::string& partner) const {
    auto it = consent_.find(partner);
    // A partner that was never set counts as no consent, and asking does not add an entry.
    return it != consent_.end() && it->second;
}

std::string DesktopAdsSdk::showingKind() const { return showing_ ? showing_->kind() : ""; }

std::string DesktopAdsSdk::showingLabel() const {
    // A cast of null gives null, so with no advert on show this falls through to the empty text.
    if (auto* video = dynamic_cast<const DesktopRewardedVideo*>(showing_)) return video->label();
    return showing_ ? kInterstitialLabel : "";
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
    // Unscaled time, so loads and countdowns do not follow the game's time scale.
    const Ticks delta = engine.time().unscaledDeltaTicks();
    // Works on a copy of the table's pointers. Ticks only queue events and run no game handlers,
    // so no advert is destroyed during the loop.
    std::vector<Ad*> ads;
    ads.reserve(ads_.size());
    for (auto& [id, ad] : ads_) ads.push_back(ad);
    for (Ad* ad : ads) ad->Tick(delta);
    // Handlers may create and destroy adverts: look each one up again when its event is raised.
    auto events = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Events posted by
    // the handlers below collect here and wait for the next frame.
    pending_.clear();
    for (const auto& event : events) {
        auto it = ads_.find(event.adId);
        if (it != ads_.end()) it->second->Raise(event.event);
    }
}

void DesktopAdsSdk::OverlayDestroyed(const Element& overlay) {
    for (auto& [id, ad] : ads_)
        if (ad->overlay_ == &overlay) ad->overlay_ = nullptr;
}

void DesktopAdsSdk::Post(uint64_t adId, AdEvent event) { pending_.push_back({adId, event}); }

void DesktopAdsSdk::Register(Ad* ad) {
    // Ids start at 1 and are not reused, so a late event cannot reach a newer advert that happens
    // to sit at the same address.
    ad->id_ = ++lastId_;
    ads_[ad->id_] = ad;
}

void DesktopAdsSdk::Unregister(Ad* ad) {
    ads_.erase(ad->id_);
    if (showing_ == ad) showing_ = nullptr;
}

bool DesktopAdsSdk::bannerVisible() const {
    for (const auto& [id, ad] : ads_)
        if (auto* banner = dynamic_cast<const DesktopBanner*>(ad); banner && banner->visible()) return true;
    return false;
}

Element& DesktopAdsSdk::OverlayLayer() {
    Element& root = engine_.scenes().persistentScene().root();
    // A layer already marked for destruction is passed over, as an overlay placed in it would go
    // with it.
    if (Element* layer = root.Find(kLayerName); layer && !layer->isMarkedForDestroy()) return *layer;
    // Its own canvas, drawn after (over) the scene: the persistent scene draws last.
    Element& layer = root.CreateChild(kLayerName);
    layer.SetPivot({0.5f, 0.5f});
    auto& canvas = layer.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    return layer;
}

Element& DesktopAdsSdk::CreateOverlay(const std::string& name, OverlayShape shape) {
    Element& overlay = OverlayLayer().CreateChild(name);
    // Reports the overlay's end to the service, which then clears the advert's pointer to it.
    overlay.AddComponent<TestAdOverlayLink>(this, alive_);
    auto addLabel = [this](Element& parent, float size, Color color, const char* labelName = "TestAd_Label") {
        Element& label = parent.CreateChild(labelName);
        label.StretchToParent();
        auto& text = label.AddComponent<Text>();
        text.SetFont(settings_.font);
        text.SetFontSize(size);
        text.SetColor(color);
        text.SetAlignment(TextAnchor::MiddleCenter);
        // Text lets taps through, so they land on the image or button behind it.
        text.SetRaycastTarget(false);
        return &text;
    };
    if (shape == OverlayShape::BottomStrip) {
        overlay.SetAnchors({0, 0}, {1, 0});
        overlay.SetPivot({0.5f, 0});
        overlay.SetAnchoredPosition({0, 0});
        // The strip takes the taps that land on it, as a banner does.
        overlay.AddComponent<Image>().SetColor(Color(0.93f, 0.93f, 0.88f, 1));
        addLabel(overlay, 44, Color(0.2f, 0.2f, 0.2f, 1));
        return overlay;
    }
    overlay.StretchToParent();
    // Covers the game and takes every tap meant for it.
    overlay.AddComponent<Image>().SetColor(Color(0.06f, 0.07f, 0.12f, 0.96f));
    Element& card = overlay.CreateChild("TestAd_Card");
    card.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    card.SetPivot({0.5f, 0.5f});
    card.SetSizeDelta({900, 600});
    // The name also picks the card's colour and first text, so renaming the interstitial's overlay
    // would give it the video's look.
    const bool interstitial = name == "TestAd_Interstitial";
    auto& cardImage = card.AddComponent<Image>();
    cardImage.SetColor(interstitial ? Color(0.98f, 0.83f, 0.25f, 1) : Color(0.45f, 0.85f, 0.95f, 1));
    cardImage.SetRaycastTarget(false);
    addLabel(card, 64, Color(0.1f, 0.1f, 0.15f, 1))->SetText(interstitial ? "Test advert" : "Test video");
    Element& close = overlay.CreateChild("TestAd_Close");
    close.SetAnchors({1, 1}, {1, 1});
    close.SetPivot({1, 1});
    // Measured from the top right corner: the 150-unit control starts 40 in from the right edge
    // and 200 below the top.
    close.SetAnchoredPosition({-40, -200});
    close.SetSizeDelta({150, 150});
    close.AddComponent<Image>().SetColor(Color(0.85f, 0.85f, 0.85f, 1));
    // A button, so a keyboard's focus reaches it as well as a tap.
    close.AddComponent<Button>().onClick.AddListener([this, alive = std::weak_ptr<const bool>(alive_)] {
        // Holds the token weakly: a strong hold would keep it alive and make this check pass even
        // after the service was gone.
        if (alive.lock()) CloseShowingAd();
    });
    // Named apart from "TestAd_Label" so that SetLabel's search cannot overwrite the X.
    addLabel(close, 80, Color(0.1f, 0.1f, 0.15f, 1), "TestAd_CloseLabel")->SetText("X");
    return overlay;
}

}  // namespace engine
