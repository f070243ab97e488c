#include "board/WordBoardCell.h"

#include "board/UIAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexilink {

void WordBoardCell::SetState(State state) {
    CurrentState = state;
    if (letterBackground) letterBackground->element().SetActive(state == State::Found);
    if (letterText) {
        engine::Color c = state == State::Found ? foundTextColor : normalTextColor;
        c.a = state == State::Blank ? 0.0f : 1.0f;
        letterText->SetColor(c);
    }
    if ((state == State::Hint || state == State::Found) && HasCoin && coinObject) coinObject->SetActive(false);
}

void WordBoardCell::OnClick() {
    if (OnCellClicked) OnCellClicked(Row, Col);
}

void WordBoardCell::OnPointerClick(const engine::PointerEvent& event) {
    (void)event;
    OnClick();
}

void WordBoardCell::SetupAndPlay(UIAnimation& anim, const engine::AnimationCurve* animationCurve, float startDelay) {
    anim.style = UIAnimation::Style::Custom;
    anim.startDelay = startDelay;
    anim.startOnFirstFrame = true;
    if (animationCurve) anim.animationCurve = *animationCurve;
    anim.Play();
}

void WordBoardCell::OnCloned(const engine::CloneMap& map) {
    letterText = map.Remap(letterText);
    letterBackground = map.Remap(letterBackground);
    coinObject = map.Remap(coinObject);
}

}  // namespace Lexilink
