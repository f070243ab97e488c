// Animates one property of its element (position, scale, rotation, size, colour or group
// alpha) from a start value to an end value over a duration with an easing, frame by frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Element;
class Graphic;
class CanvasGroup;
}  // namespace engine

namespace Lexilink {

class UIAnimation : public engine::ComponentBase<UIAnimation> {
public:
    enum class Type : int {
        PositionX = 0,
        PositionY = 1,
        ScaleX = 2,
        ScaleY = 3,
        RotationZ = 4,
        Width = 5,
        Height = 6,
        Color = 7,
        Alpha = 8,
    };
    enum class LoopType : int { None = 0, Repeat = 1, Reverse = 2 };
    enum class Style : int { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

    // Settable on a component placed in a scene.
    std::string id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0;
    float startDelay = 0;
    bool startOnFirstFrame = false;
    bool useCurrentFrom = false;
    bool playOnStart = false;
    engine::AnimationCurve animationCurve;

    float fromValue = 0;
    float toValue = 0;
    engine::Color fromColor = engine::Color::White();
    engine::Color toColor = engine::Color::White();

    bool isPlaying = false;
    float elapsedTime = 0;
    bool destroyOnFinish = false;

    // Resolved by Init when played.
    engine::Element* rectT = nullptr;
    engine::Graphic* graphic = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    bool canvasGroupAdded = false;  // Init added the group; it goes with the animation

    // Under reduced motion (engine::tween::Tween::reducedMotion, the player's choice) a move,
    // scale or turn that does not loop lands on its end value at once and its element fades in
    // over kReducedMotionFade instead; a looping one holds still at its start.
    static constexpr float kReducedMotionFade = 0.15f;
    static constexpr double kFadeSpacing = 1.0 / 3.0;
    bool IsMotion() const;

    // Called with the element at the end of each finished pass that does not loop.
    std::function<void(engine::Element&)> OnAnimationFinished;

    // ---- Factories: find or add the animation and set only the values named; none plays it.
    static UIAnimation& PositionX(engine::Element& rect, float to, float duration);
    static UIAnimation& PositionX(engine::Element& rect, float from, float to, float duration);
    static UIAnimation& PositionY(engine::Element& rect, float to, float duration);
    static UIAnimation& PositionY(engine::Element& rect, float from, float to, float duration);
    static UIAnimation& ScaleX(engine::Element& rect, float to, float duration);
    static UIAnimation& ScaleX(engine::Element& rect, float from, float to, float duration);
    static UIAnimation& ScaleY(engine::Element& rect, float to, float duration);
    static UIAnimation& ScaleY(engine::Element& rect, float from, float to, float duration);
    static UIAnimation& RotationZ(engine::Element& rect, float to, float duration);
    static UIAnimation& RotationZ(engine::Element& rect, float from, float to, float duration);
    static UIAnimation& Width(engine::Element& rect, float to, float duration);
    static UIAnimation& Width(engine::Element& rect, float from, float to, float duration);
    static UIAnimation& Height(engine::Element& rect, float to, float duration);
    static UIAnimation& Height(engine::Element& rect, float from, float to, float duration);
    static UIAnimation& Alpha(engine::Element& element, float to, float duration);
    static UIAnimation& Alpha(engine::Element& element, float from, float to, float duration);
    static UIAnimation& Color(engine::Graphic& graphic, engine::Color to, float duration);
    static UIAnimation& Color(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration);

    // The first live animation of that type on the element, or a new one with defaults.
    static UIAnimation& GetUIAnimation(engine::Element& element, Type type);
    // GetUIAnimation, then duration, useCurrentFrom and destroyOnFinish = true.
    static UIAnimation& CreateUIAnimation(engine::Element& element, Type type, float duration, bool useCurrentFrom);
    // CreateUIAnimation, then the end value, and the start value unless useCurrentFrom.
    static UIAnimation& CreateAnimation(Type type, engine::Element& element, bool useCurrentFrom, float from, float to,
                                        float duration);
    static UIAnimation& CreateColorAnimation(engine::Element& element, bool useCurrentFrom, engine::Color from,
                                             engine::Color to, float duration);

    // ---- Over all animations of an element.
    static void PlayAllById(engine::Element& element, const std::string& animationId);
    static void StopAllById(engine::Element& element, const std::string& animationId);
    static std::vector<UIAnimation*> GetAnimationsById(engine::Element& element, const std::string& animationId);
    static UIAnimation* GetAnimation(engine::Element& element, Type type);
    static void DestroyAllAnimations(engine::Element& element);

    // ---- Per animation.
    // Starts a pass from elapsed time 0 (after startDelay), from the current value when
    // useCurrentFrom. A pass already running or waiting is taken over.
    void Play();
    // Stops where it is.
    void Stop();
    bool IsPlaying() const { return isPlaying; }
    // Removes the animation (and the opacity group it added) from its element.
    void DestroyAnimation();

    void Start() override;
    void Update(float deltaTime) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool Init();
    bool Check() const;
    void SetFromValue();
    float ReadValue() const;
    void UpdateAnimation(float time);
    float GetLerpT(float time) const;
    void SetValue(float value);
    void Begin();
    void Finish();
    engine::Routine StartAfterDelay(float delay);

    engine::RoutineHandle delayRoutine_;
    // When this animation last stood in for a motion with a fade: a run of quick passes (the
    // steps of a shake) fades once, so nothing dims more than three times a second.
    double reducedFadeAt_ = -1e9;
    mutable bool warnedEmptyCurve_ = false;
};

const char* ToString(UIAnimation::Type type);

}  // namespace Lexilink
