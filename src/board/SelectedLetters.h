// The strip above the wheel that shows the letters being selected, and its four endings:
// correct (float up), extra word (fly to the button), wrong (shake) and already found (fade).
#pragma once

#include <string>

#include "core/WordStrip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Element;
class Text;
class Image;
}  // namespace engine

namespace Lexilink {

class SelectedLetters : public engine::ComponentBase<SelectedLetters>, public WordStrip {
public:
    // The whole strip; carries the opacity group that fades it.
    engine::Element* container = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Text* selectedLettersText = nullptr;

    static constexpr float ShakeAmount = 10.0f;
    static constexpr float ShakeAnimDuration = 0.05f;
    static constexpr float FadeAnimDuration = 0.5f;
    // How far a correct word floats up.
    static constexpr float FadeUpDistance = 100.0f;

    void SetSelectedLetters(const std::string& selectedLetters, engine::Color packColor) override;
    // A word of the level floats up, an extra word flies to the counter, a wrong word shakes and
    // anything else (found before, too short, no level playing) fades.
    void ShowOutcome(WordOutcome outcome, engine::Element* extraWordsCounter) override;
    virtual void SetCorrect();
    virtual void SetExtraWord(engine::Element* animateTo);
    virtual void SetWrong();
    virtual void SetAlreadyFound();
    void Clear() override;
    std::string ShownLetters() const override;

    void OnCloned(const engine::CloneMap& map) override;

private:
    void FadeOutBackground();
    void FadeUpText();
    void FadeTextTo(engine::Element* animateTo);
    void FadeOutContainer();
    void ShakeLeft(float animDuration);
    void ShakeRight(float animDuration);
    engine::Text* CopyTextComponent();
    void HideOwnLabel();
    engine::Routine Shake();
};

}  // namespace Lexilink
