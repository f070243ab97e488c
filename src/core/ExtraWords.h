// The extra-words counter of the game screen: a number and a star that fills in thirtieths, the
// triple-reward control from the second day of play on, and a shake for a repeated extra word.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Element;
class Image;
class Text;
}  // namespace engine

namespace Lexilink {

class ExtraWords : public engine::ComponentBase<ExtraWords> {
public:
    // Set in the scene; any may be absent.
    engine::Text* extraWordsText = nullptr;
    engine::Image* filled_Star = nullptr;
    engine::Element* x3Button = nullptr;

    void OnEnable() override;

    virtual void SetNumExtraWordsFound(int32_t value);
    virtual void Shake();

    int32_t shownValue() const { return shownValue_; }
    float fillAmount() const { return fillAmount_; }

    static constexpr int kShakeSteps = 5;
    static constexpr float kShakeAmplitude = 10.0f;
    static constexpr float kShakeStepSeconds = 0.05f;
    static constexpr double kReducedMotionFadeSeconds = 0.15;

private:
    engine::Routine ShakeRoutine();
    bool firstEnable_ = true;
    bool shaking_ = false;
    float restX_ = 0;
    int32_t shownValue_ = 0;
    float fillAmount_ = 0;
};

}  // namespace Lexilink
