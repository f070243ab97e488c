// The strip above the wheel that shows the letters being selected, and its four endings:
// correct (float up), extra word (fly to the button), wrong (shake) and already found (fade).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Element;
class Text;
class Image;
}  // namespace engine

namespace Lexilink {

class SelectedLetters : public engine::ComponentBase<SelectedLetters> {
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

    virtual void SetSelectedLetters(const std::string& selectedLetters, engine::Color packColor);
    virtual void SetCorrect();
    virtual void SetExtraWord(engine::Element* animateTo);
    virtual void SetWrong();
    virtual void SetAlreadyFound();
    // Hides the strip at once, whatever ending was running: a new level starts with it empty.
    void Clear();
    // The letters the strip shows now; empty when it is hidden or faded out.
    std::string ShownLetters() const;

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
