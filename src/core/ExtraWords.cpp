/*
 * Drives the extra-words counter: a new count updates the number and the star together, and a
 * shake plays as a routine spread over frames. The shake keeps its state in shaking_ and restX_,
 * so one that interrupts another still ends at the original position. With reduced motion on, the
 * same call fades the counter instead of moving it.
 */
#include "core/ExtraWords.h"

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexilink {

// Acts on the first enabling only; the control is switched on here and never off.
void ExtraWords::OnEnable() {
    if (!firstEnable_) return;
    firstEnable_ = false;
    engine::Platform* platform = engine::Platform::Current();
    if (x3Button && platform && platform->prefs().HasKey("NotFirstDay_")) x3Button->SetActive(true);
}

void ExtraWords::SetNumExtraWordsFound(int32_t value) {
    shownValue_ = value;
    // 30 words fill the star: 15 gives 0.5. Larger counts give more than 1 and are handed on
    // uncapped.
    fillAmount_ = static_cast<float>(value) / 30.0f;
    if (extraWordsText) extraWordsText->SetText(std::to_string(value));
    if (filled_Star) filled_Star->SetFillAmount(fillAmount_);
}

void ExtraWords::Shake() {
    if (!attached() || !isActiveAndEnabled()) return;
    // A shake that starts while one runs keeps the first one's rest position.
    if (!shaking_) restX_ = element().anchoredPosition().x;
    StopAllRoutines();
    StartRoutine(ShakeRoutine());
}

engine::Routine ExtraWords::ShakeRoutine() {
    shaking_ = true;
    if (engine::tween::Tween::reducedMotion) {
        // Reduced motion: the counter dims and comes back in place of the shake.
        engine::CanvasGroup* group = element().GetComponent<engine::CanvasGroup>();
        if (!group) group = &element().AddComponent<engine::CanvasGroup>();
        double elapsed = 0;
        while (elapsed < kReducedMotionFadeSeconds) {
            group->SetAlpha(static_cast<float>(0.3 + 0.7 * elapsed / kReducedMotionFadeSeconds));
            co_await engine::NextFrame();
            engine::Engine* engine = engine::Engine::Current();
            // Without an engine there is no clock, so the whole duration is added and the loop
            // ends after one frame.
            elapsed += engine ? engine->time().deltaTime() : kReducedMotionFadeSeconds;
        }
        group->SetAlpha(1);
        shaking_ = false;
        co_return;
    }
    float direction = 1;
    for (int step = 0; step < kShakeSteps; ++step) {
        const float from = element().anchoredPosition().x;
        // From a rest position of 100 the five targets are 110, 90, 110, 90 and 100; the last step
        // leads home whatever the direction.
        const float to = step == kShakeSteps - 1 ? restX_ : restX_ + direction * kShakeAmplitude;
        // Each step moves over 0.05 s of game time, eased linearly, then flips direction.
        double elapsed = 0;
        while (elapsed < kShakeStepSeconds) {
            co_await engine::NextFrame();
            engine::Engine* engine = engine::Engine::Current();
            elapsed += engine ? engine->time().deltaTime() : kShakeStepSeconds;
            // Capped at 1 so that a long frame cannot carry the counter past the target.
            const float t = static_cast<float>(std::min(1.0, elapsed / kShakeStepSeconds));
            auto position = element().anchoredPosition();
            position.x = from + (to - from) * t;
            element().SetAnchoredPosition(position);
        }
        direction = -direction;
    }
    shaking_ = false;
}

}  // namespace Lexilink
