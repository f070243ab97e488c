// One letter square of the word board: the letter, the found background in the pack colour and
// the coin badge, in one of three states.
#pragma once

#include <functional>

#include "board/UIComponent.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
class Image;
class AnimationCurve;
}  // namespace engine

namespace Lexilink {

class UIAnimation;

class WordBoardCell : public engine::ComponentBase<WordBoardCell, UIComponent> {
public:
    enum class State : int { Blank = 0, Hint = 1, Found = 2 };

    engine::Text* letterText = nullptr;
    engine::Image* letterBackground = nullptr;
    engine::Element* coinObject = nullptr;
    engine::Color normalTextColor = engine::Color::White();
    engine::Color foundTextColor = engine::Color::White();

    int Row = 0;
    int Col = 0;
    bool HasCoin = false;
    State CurrentState = State::Blank;
    std::function<void(int row, int col)> OnCellClicked;

    // Applies a state at once: background, letter colour and alpha, coin badge.
    void SetState(State state);
    // The cell's tap: reports (Row, Col) to OnCellClicked.
    void OnClick();
    // Style Custom with the given curve and delay, first frame applied at once, then Play.
    static void SetupAndPlay(UIAnimation& anim, const engine::AnimationCurve* animationCurve, float startDelay);

    bool WantsPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
