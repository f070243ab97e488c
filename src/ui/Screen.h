// One full-size screen of a game scene: shown and hidden with a horizontal slide or at once,
// optionally reserving a strip for a banner advert.
#pragma once

#include <string>

#include "board/UIAnimation.h"
#include "core/Event.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "services/AdsController.h"

namespace engine {
class CanvasGroup;
class Element;
}  // namespace engine

namespace Lexilink {

class Screen : public engine::ComponentBase<Screen> {
public:
    using OnTransitionEvent = Event<>;

    struct TransitionInfo {
        bool animate = false;
        float animationDuration = 0;  // seconds
        UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
        engine::AnimationCurve animationCurve;
        OnTransitionEvent onTransition;  // raised at the end of every transition
    };

    // Set in the scene.
    std::string id;
    bool showBannerAd = false;
    AdsController::BannerPosition bannerPosition = AdsController::BannerPosition::Bottom;
    engine::Color bannerPlacementColor = engine::Color::White();
    TransitionInfo showTransition;
    TransitionInfo hideTransition;
    // The banner strip made by SetupScreenToShowBannerAds.
    engine::Element* adPlacement = nullptr;

    const std::string& Id() const { return id; }
    engine::Element& RectT() const { return element(); }
    // The screen's opacity group, added on first use when the element has none.
    engine::CanvasGroup& ScreenOpacityGroup();

    // Called once by the screen controller at its start.
    virtual void Initialize();
    void Show(bool back, bool immediate);
    void Hide(bool back, bool immediate);
    // Wraps the screen's children in "screen_content" and adds the "ad_placement" strip.
    void SetupScreenToShowBannerAds();

    void Start() override;
    // Fits the strip and the content to the screen again once the window has changed size.
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Transition(TransitionInfo& info, bool back, bool immediate, bool show);
    void SetVisible(bool visible);
    engine::Routine HideAfter(float seconds);
    void FitBannerStrip();

    engine::RoutineHandle pendingHide_;
    engine::Element* content_ = nullptr;
    float fittedHeight_ = 0;
    int fittedScreenHeight_ = 0;
};

}  // namespace Lexilink
