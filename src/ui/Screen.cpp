/*
 * Slides one screen in or out, or switches it at once, and can split it into content and a banner
 * strip. Show and Hide both go through Transition, which moves the element and sets its visibility
 * through the opacity group; an animated hide leaves the final blanking to the HideAfter routine.
 * When a strip has been set up, LateUpdate compares the sizes with the last fitted ones and calls
 * FitBannerStrip on a change.
 */
#include "ui/Screen.h"

#include <utility>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Lexilink {

engine::CanvasGroup& Screen::ScreenOpacityGroup() {
    if (auto* group = element().GetComponent<engine::CanvasGroup>()) return *group;
    return element().AddComponent<engine::CanvasGroup>();
}

void Screen::Start() { element().SetActive(true); }

void Screen::OnCloned(const engine::CloneMap& map) {
    // Without the remap a clone would go on resizing the strip and content of the screen it was
    // copied from.
    adPlacement = map.Remap(adPlacement);
    content_ = map.Remap(content_);
}

void Screen::LateUpdate() {
    if (!adPlacement || !content_) return;
    const engine::Engine* engine = engine::Engine::Current();
    const int screenHeight = engine ? engine->screenHeight() : 0;
    if (RectT().rect().height != fittedHeight_ || screenHeight != fittedScreenHeight_) FitBannerStrip();
}

void Screen::FitBannerStrip() {
    engine::Element& screen = RectT();
    const float height = screen.rect().height;
    float bannerHeight = 0;
    engine::Engine* engine = engine::Engine::Current();
    // The banner's height comes in pixels and the layout works in the screen element's units: with
    // a height of 1920 units on a 960 pixel window, a 100 pixel banner takes 200 units and leaves
    // 1720 for the content.
    if (AdsController* ads = AdsController::Instance(); ads && engine && engine->screenHeight() > 0)
        bannerHeight = ads->BannerHeightInPixels() * (height / static_cast<float>(engine->screenHeight()));
    fittedHeight_ = height;
    fittedScreenHeight_ = engine ? engine->screenHeight() : 0;
    for (auto [element, preferred] : {std::pair{content_, height - bannerHeight}, std::pair{adPlacement, bannerHeight}}) {
        auto* item = element->GetComponent<engine::LayoutElement>();
        if (!item) item = &element->AddComponent<engine::LayoutElement>();
        item->SetPreferredHeight(preferred);
    }
}

void Screen::Initialize() {
    AdsController* ads = AdsController::Instance();
    if (ads && ads->IsBannerAdsEnabled() && showBannerAd) SetupScreenToShowBannerAds();
}

void Screen::Show(bool back, bool immediate) {
    Transition(showTransition, back, immediate, true);
    if (AdsController* ads = AdsController::Instance()) {
        // Only the screen with id "game" asks for the banner; showing another one hides it, even
        // if a strip was reserved there.
        if (showBannerAd && id == "game")
            ads->showBannerAds();
        else
            ads->hidebannerads();
    }
}

void Screen::Hide(bool back, bool immediate) { Transition(hideTransition, back, immediate, false); }

void Screen::Transition(TransitionInfo& info, bool back, bool immediate, bool show) {
    // A hide still waiting to finish would blank this screen after it has been shown again.
    if (pendingHide_) {
        StopRoutine(pendingHide_);
        pendingHide_ = {};
    }
    if (info.animate) {
        // Needed for a hide as well: the screen has to stay visible while it slides out.
        SetVisible(true);
        const float duration = immediate ? 0.0f : info.animationDuration;
        const float w = RectT().rect().width;
        float from = 0, to = 0;
        // Forward, the new screen comes from the right (w to 0) while the old one leaves to the
        // left (0 to -w); going back mirrors both.
        if (show)
            from = back ? -w : w;
        else
            to = back ? w : -w;
        UIAnimation& swipe = UIAnimation::PositionX(RectT(), from, to, duration);
        swipe.style = info.animationStyle;
        swipe.startOnFirstFrame = true;
        swipe.animationCurve = info.animationCurve;
        swipe.Play();
        if (!show) {
            if (immediate)
                SetVisible(false);
            else
                pendingHide_ = StartRoutine(HideAfter(duration));
        }
    } else {
        SetVisible(show);
    }
    // Raised in the call that starts the swipe, so handlers may run while the screen is still
    // sliding.
    info.onTransition.Invoke();
}

engine::Routine Screen::HideAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared first, so that a later Transition does not try to stop a routine that has already
    // done its waiting.
    pendingHide_ = {};
    SetVisible(false);
}

// Hiding leaves the element active and works through the group: it turns transparent and stops
// taking input.
void Screen::SetVisible(bool visible) {
    engine::CanvasGroup& group = ScreenOpacityGroup();
    group.SetAlpha(visible ? 1.0f : 0.0f);
    group.SetInteractable(visible);
    group.SetBlocksRaycasts(visible);
}

void Screen::SetupScreenToShowBannerAds() {
    if (!showBannerAd) return;
    engine::Element& screen = RectT();
    engine::Element& content = screen.CreateChild("screen_content");
    // Walks backwards and puts each child first, which keeps their order: from A, B the loop moves
    // B, then A in front of it. The content element is itself a child by now and must be skipped.
    for (int i = static_cast<int>(screen.childCount()) - 1; i >= 0; --i) {
        engine::Element* child = screen.child(static_cast<size_t>(i));
        if (child == &content) continue;
        child->SetParent(&content, false);
        child->SetAsFirstSibling();
    }

    engine::Element& strip = screen.CreateChild("ad_placement");
    strip.AddComponent<engine::Image>().SetColor(bannerPlacementColor);
    adPlacement = &strip;
    content_ = &content;
    // Needs adPlacement and content_ set, as it gives both their preferred heights.
    FitBannerStrip();
    if (bannerPosition == AdsController::BannerPosition::Top)
        strip.SetAsFirstSibling();
    else
        strip.SetAsLastSibling();
    // Stacks the two children in sibling order, so the strip's place set above decides whether it
    // is at the top or bottom.
    screen.AddComponent<engine::VerticalLayoutGroup>();
}

}  // namespace Lexilink
