/*
 * Drives one property of an element from a start to an end value. A factory finds or adds the
 * animation and sets its values; Play then resolves the target, takes the start value and begins
 * the pass, at once or after a delay. From there Update advances the elapsed time and writes the
 * eased value each frame until the duration is reached, and Finish loops, or cleans up and
 * reports. Under reduced motion Begin skips the frames of a move, scale or turn and may play a
 * short fade on the same element instead. The pointers to the target are set by Play, so the
 * reading and writing helpers must not run before it.
 */
#include "board/UIAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/Utilities.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Lexilink {

const char* ToString(UIAnimation::Type type) {
    switch (type) {
        case UIAnimation::Type::PositionX: return "PositionX";
        case UIAnimation::Type::PositionY: return "PositionY";
        case UIAnimation::Type::ScaleX: return "ScaleX";
        case UIAnimation::Type::ScaleY: return "ScaleY";
        case UIAnimation::Type::RotationZ: return "RotationZ";
        case UIAnimation::Type::Width: return "Width";
        case UIAnimation::Type::Height: return "Height";
        case UIAnimation::Type::Color: return "Color";
        case UIAnimation::Type::Alpha: return "Alpha";
    }
    return "?";
}

// ---- Factories ----

UIAnimation& UIAnimation::GetUIAnimation(engine::Element& element, Type type) {
    // Reusing the animation keeps one per type when it is made through the factories, so two of
    // them do not write the same property in turn. A reused one keeps settings the factory does
    // not name, such as its style, loop type, delay and callback.
    for (UIAnimation* animation : element.GetComponents<UIAnimation>())
        if (animation->type == type) return *animation;
    UIAnimation& animation = element.AddComponent<UIAnimation>();
    animation.type = type;
    return animation;
}

UIAnimation& UIAnimation::CreateUIAnimation(engine::Element& element, Type type, float duration, bool useCurrentFrom) {
    UIAnimation& animation = GetUIAnimation(element, type);
    animation.duration = duration;
    animation.useCurrentFrom = useCurrentFrom;
    animation.destroyOnFinish = true;
    return animation;
}

UIAnimation& UIAnimation::CreateAnimation(Type type, engine::Element& element, bool useCurrentFrom, float from,
                                          float to, float duration) {
    UIAnimation& animation = CreateUIAnimation(element, type, duration, useCurrentFrom);
    animation.toValue = to;
    // With useCurrentFrom the from argument is ignored, and Play reads the start value from the
    // element later.
    if (!useCurrentFrom) animation.fromValue = from;
    return animation;
}

UIAnimation& UIAnimation::CreateColorAnimation(engine::Element& element, bool useCurrentFrom, engine::Color from,
                                               engine::Color to, float duration) {
    UIAnimation& animation = CreateUIAnimation(element, Type::Color, duration, useCurrentFrom);
    animation.toColor = to;
    if (!useCurrentFrom) animation.fromColor = from;
    return animation;
}

// Name serves both as the method name and as the Type enumerator, so the two must be spelled
// alike. The 0 passed by the first overload is a placeholder that CreateAnimation ignores.
#define LEXILINK_NUMBER_FACTORIES(Name)                                                              \
    UIAnimation& UIAnimation::Name(engine::Element& rect, float to, float duration) {                 \
        return CreateAnimation(Type::Name, rect, true, 0, to, duration);                             \
    }                                                                                                \
    UIAnimation& UIAnimation::Name(engine::Element& rect, float from, float to, float duration) {     \
        return CreateAnimation(Type::Name, rect, false, from, to, duration);                         \
    }
LEXILINK_NUMBER_FACTORIES(PositionX)
LEXILINK_NUMBER_FACTORIES(PositionY)
LEXILINK_NUMBER_FACTORIES(ScaleX)
LEXILINK_NUMBER_FACTORIES(ScaleY)
LEXILINK_NUMBER_FACTORIES(RotationZ)
LEXILINK_NUMBER_FACTORIES(Width)
LEXILINK_NUMBER_FACTORIES(Height)
LEXILINK_NUMBER_FACTORIES(Alpha)
#undef LEXILINK_NUMBER_FACTORIES

UIAnimation& UIAnimation::Color(engine::Graphic& graphic, engine::Color to, float duration) {
    return CreateColorAnimation(graphic.element(), true, engine::Color::White(), to, duration);
}

UIAnimation& UIAnimation::Color(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration) {
    return CreateColorAnimation(graphic.element(), false, from, to, duration);
}

// ---- Over all animations of an element ----

void UIAnimation::PlayAllById(engine::Element& element, const std::string& animationId) {
    // The matches are collected before the first Play, because under reduced motion Play can
    // destroy an animation or add a fade to the element.
    for (UIAnimation* animation : GetAnimationsById(element, animationId)) animation->Play();
}

void UIAnimation::StopAllById(engine::Element& element, const std::string& animationId) {
    for (UIAnimation* animation : GetAnimationsById(element, animationId)) animation->isPlaying = false;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(engine::Element& element, const std::string& animationId) {
    std::vector<UIAnimation*> matching;
    for (UIAnimation* animation : element.GetComponents<UIAnimation>())
        if (animation->id == animationId) matching.push_back(animation);
    return matching;
}

UIAnimation* UIAnimation::GetAnimation(engine::Element& element, Type type) {
    for (UIAnimation* animation : element.GetComponents<UIAnimation>())
        if (animation->type == type) return animation;
    return nullptr;
}

void UIAnimation::DestroyAllAnimations(engine::Element& element) {
    for (UIAnimation* animation : element.GetComponents<UIAnimation>()) animation->DestroyAnimation();
}

// ---- Per animation ----

void UIAnimation::Play() {
    if (isDestroyed()) return;
    if (!Init() || !Check()) return;
    // Cancels a pass still waiting for its delay; otherwise its Begin would run later and restart
    // the new pass from time 0.
    if (delayRoutine_) {
        StopRoutine(delayRoutine_);
        delayRoutine_ = {};
    }
    // This needs the target found by Init, and must come before the first-frame write below, which
    // would otherwise put a stale start value on the element and have it read back.
    if (useCurrentFrom) SetFromValue();
    // Shows the start value during the delay too; without it the element keeps its present look
    // until the first Update after Begin.
    if (startOnFirstFrame) UpdateAnimation(0);
    if (startDelay > 0)
        delayRoutine_ = StartRoutine(StartAfterDelay(startDelay));
    else
        Begin();
}

void UIAnimation::Stop() { isPlaying = false; }

void UIAnimation::DestroyAnimation() {
    if (isDestroyed()) return;
    isPlaying = false;
    // A group the element had before the animation stays; one added by Init is removed, so the
    // element does not keep the last opacity written to it.
    if (canvasGroupAdded && canvasGroup) {
        canvasGroup->Destroy();
        canvasGroup = nullptr;
        canvasGroupAdded = false;
    }
    Destroy();
}

void UIAnimation::Start() {
    if (playOnStart) Play();
}

void UIAnimation::Update(float deltaTime) {
    if (!isPlaying) return;
    elapsedTime += deltaTime;
    // The last step may overshoot: with a duration of 0.5 and an elapsed time of 0.52, GetLerpT
    // clamps to 1, so the end value is written before Finish runs.
    UpdateAnimation(elapsedTime);
    if (elapsedTime >= duration) Finish();
}

// Points the copied references at the clone's own objects. The delay handle is dropped because it
// refers to the original's routine, which a Play on the clone would otherwise stop.
void UIAnimation::OnCloned(const engine::CloneMap& map) {
    rectT = map.Remap(rectT);
    graphic = map.Remap(graphic);
    canvasGroup = map.Remap(canvasGroup);
    delayRoutine_ = {};
}

bool UIAnimation::Init() {
    // Scale and rotation need no lookup, since they are read and written through element()
    // directly.
    switch (type) {
        case Type::PositionX:
        case Type::PositionY:
        case Type::Width:
        case Type::Height:
            rectT = &element();
            break;
        case Type::Color:
            graphic = element().GetComponent<engine::Graphic>();
            break;
        case Type::Alpha:
            canvasGroup = element().GetComponent<engine::CanvasGroup>();
            if (!canvasGroup) {
                canvasGroup = &element().AddComponent<engine::CanvasGroup>();
                // A group added just for its opacity must not start to catch pointer input.
                canvasGroup->SetBlocksRaycasts(false);
                canvasGroupAdded = true;
            }
            break;
        default:
            break;
    }
    return true;
}

// Tells whether Init found its target. On failure it logs which element lacks what, and Play
// returns before anything dereferences the null pointer.
bool UIAnimation::Check() const {
    const char* missing = nullptr;
    switch (type) {
        case Type::PositionX:
        case Type::PositionY:
        case Type::Width:
        case Type::Height:
            if (!rectT) missing = "a rectangle";
            break;
        case Type::Color:
            if (!graphic) missing = "a graphic (text or image)";
            break;
        case Type::Alpha:
            if (!canvasGroup) missing = "an opacity group";
            break;
        default:
            break;
    }
    if (!missing) return true;
    engine::Log::Error(std::string("[UIAnimation] ") + ToString(type) + " animation on element '" + element().name() +
                       "' needs " + missing + ", which the element does not have; it does not play");
    return false;
}

float UIAnimation::ReadValue() const {
    const engine::Element& e = element();
    switch (type) {
        case Type::PositionX: return rectT->anchoredPosition().x;
        case Type::PositionY: return rectT->anchoredPosition().y;
        case Type::ScaleX: return e.localScale().x;
        case Type::ScaleY: return e.localScale().y;
        case Type::RotationZ: return e.localRotationZ();
        case Type::Width: return rectT->size().x;
        case Type::Height: return rectT->size().y;
        case Type::Alpha: return canvasGroup->alpha();
        // A colour does not fit in a float; SetFromValue and UpdateAnimation handle it on their
        // own path.
        case Type::Color: break;
    }
    return 0;
}

void UIAnimation::SetFromValue() {
    if (type == Type::Color)
        fromColor = graphic->color();
    else
        fromValue = ReadValue();
}

void UIAnimation::UpdateAnimation(float time) {
    const float t = GetLerpT(time);
    if (type == Type::Color) {
        graphic->SetColor(engine::Color::Lerp(fromColor, toColor, t));
        return;
    }
    // From 10 to 30 at t = 0.25 this gives 10 + 20 * 0.25 = 15.
    SetValue(fromValue + (toValue - fromValue) * t);
}

float UIAnimation::GetLerpT(float time) const {
    const float clamped = std::min(time, duration);
    // A duration of 0 has no fraction to compute and counts as complete, so even time 0 gives the
    // end of the range.
    const float t = duration > 0 ? clamped / duration : 1.0f;
    switch (style) {
        case Style::Linear: return t;
        case Style::EaseIn: return Utilities::EaseIn(t);
        case Style::EaseOut: return Utilities::EaseOut(t);
        case Style::Custom:
            if (animationCurve.empty()) {
                // This runs every frame, so the flag limits the warning to one per animation; it
                // is mutable because the method is const.
                if (!warnedEmptyCurve_) {
                    warnedEmptyCurve_ = true;
                    engine::Log::Warning(std::string("[UIAnimation] ") + ToString(type) + " animation on element '" +
                                         element().name() + "' has the Custom style but no curve; it runs linearly");
                }
                return t;
            }
            return animationCurve.Evaluate(t);
    }
    return t;
}

// Position, scale and size are read whole, changed on one axis and written back, so an X and a Y
// animation can run on the same element together.
void UIAnimation::SetValue(float value) {
    engine::Element& e = element();
    switch (type) {
        case Type::PositionX: {
            engine::Vec2 position = rectT->anchoredPosition();
            position.x = value;
            rectT->SetAnchoredPosition(position);
            break;
        }
        case Type::PositionY: {
            engine::Vec2 position = rectT->anchoredPosition();
            position.y = value;
            rectT->SetAnchoredPosition(position);
            break;
        }
        case Type::ScaleX: {
            engine::Vec3 scale = e.localScale();
            scale.x = value;
            e.SetLocalScale(scale);
            break;
        }
        case Type::ScaleY: {
            engine::Vec3 scale = e.localScale();
            scale.y = value;
            e.SetLocalScale(scale);
            break;
        }
        case Type::RotationZ: e.SetLocalRotationZ(value); break;
        case Type::Width: {
            engine::Vec2 size = rectT->size();
            size.x = value;
            rectT->SetSize(size);
            break;
        }
        case Type::Height: {
            engine::Vec2 size = rectT->size();
            size.y = value;
            rectT->SetSize(size);
            break;
        }
        case Type::Alpha: canvasGroup->SetAlpha(value); break;
        case Type::Color: break;
    }
}

// Size changes do not count as motion here, nor do colour and alpha, so they play in full under
// reduced motion.
bool UIAnimation::IsMotion() const {
    return type == Type::PositionX || type == Type::PositionY || type == Type::ScaleX || type == Type::ScaleY ||
           type == Type::RotationZ;
}

void UIAnimation::Begin() {
    // The wait is over, so the handle is cleared and a later Play has no routine to stop.
    delayRoutine_ = {};
    elapsedTime = 0;
    if (engine::tween::Tween::reducedMotion && IsMotion()) {
        // A loop must return here: going on to Finish would call Play and Begin again, and with no
        // delay that would recurse without end.
        if (loopType != LoopType::None) {
            UpdateAnimation(0);
            isPlaying = false;
            return;
        }
        // Read before the jump to the end value, so that a pass that changes nothing causes no
        // fade.
        const float before = ReadValue();
        UpdateAnimation(duration);
        elapsedTime = duration;
        const bool moved = std::abs(ReadValue() - before) > 1e-4f;
        // An element already fading keeps its own fade, and a run of quick passes (the steps of
        // a shake) fades once: the fade stays on the element and remembers when it began.
        const double now = attached() && element().scene() ? element().scene()->engine().time().unscaledTime() : 0;
        UIAnimation* fade = GetAnimation(element(), Type::Alpha);
        // If a fade began at 10.0 s, a move at 10.1 s adds none, while one at 10.4 s may fade
        // again once the first has stopped. The initial reducedFadeAt_ lies so far back that it
        // does not hold off a first fade.
        const bool fadedLately = fade && (fade->isPlaying || now - fade->reducedFadeAt_ < kFadeSpacing);
        if (moved && !fadedLately) {
            engine::CanvasGroup* group = element().GetComponent<engine::CanvasGroup>();
            const float alpha = group ? group->alpha() : 1.0f;
            // The fade ends at the opacity the element has now: from 1 it starts at 0.3, from 0.5
            // at 0.15.
            UIAnimation& brief = Alpha(element(), alpha * 0.3f, alpha, kReducedMotionFade);
            brief.reducedFadeAt_ = now;
            // The factory has set this to true. The animation has to outlive its pass, because it
            // carries the time that the spacing test above reads.
            brief.destroyOnFinish = false;
            // Alpha is not a motion, so this nested Play does not enter the reduced-motion branch
            // again.
            brief.Play();
        }
        Finish();
        return;
    }
    isPlaying = true;
}

void UIAnimation::Finish() {
    isPlaying = false;
    switch (loopType) {
        case LoopType::None: {
            // Destroying comes before the callback; the other way round, a follow-up of the same
            // type created in the callback could reuse this animation and be removed with it.
            if (destroyOnFinish) DestroyAnimation();
            if (OnAnimationFinished) {
                // Calls a copy, so the callback may replace OnAnimationFinished while it is
                // running.
                auto callback = OnAnimationFinished;
                callback(element());
            }
            break;
        }
        case LoopType::Repeat:
            // Going through Play applies startDelay before each repeat.
            Play();
            break;
        case LoopType::Reverse:
            // Otherwise Play would overwrite the swapped start value. A pass from 0 to 10 is
            // followed by one from 10 to 0, then by 0 to 10 again.
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            break;
    }
}

engine::Routine UIAnimation::StartAfterDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    Begin();
}

}  // namespace Lexilink
