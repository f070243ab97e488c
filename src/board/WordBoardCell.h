// One letter square of the word board: the letter, the found background in the pack colour, the
// coin badge and the hint's dot, in one of three states, in the colours of the board's palette.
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
    engine::Image* square = nullptr;       // the face of a blank or hinted square
    engine::Element* hintMark = nullptr;   // the dot under a hinted letter
    engine::Image* coinFace = nullptr;
    engine::Element* outline = nullptr;    // the rim the high-contrast palette draws
    engine::Color packColor = engine::Color::White();
    engine::Color normalTextColor = engine::Color::White();
    engine::Color foundTextColor = engine::Color::White();

    int Row = 0;
    int Col = 0;
    bool HasCoin = false;
    State CurrentState = State::Blank;
    std::function<void(int row, int col)> OnCellClicked;

    // Applies a state at once: face, background, letter colour and alpha, hint dot, coin badge.
    void SetState(State state);
    // Takes the colours of the palette in use and shows the current state in them.
    void ApplyPalette();
    // The found face in the palette's shade of this pack colour.
    void SetPackColor(engine::Color color);
    // The letter's height as a part of the square's.
    void SetLetterFill(float fill);
    // The cell's tap: reports (Row, Col) to OnCellClicked.
    void OnClick();
    // Style Custom with the given curve and delay, first frame applied at once, then Play.
    static void SetupAndPlay(UIAnimation& anim, const engine::AnimationCurve* animationCurve, float startDelay);

    bool WantsPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
