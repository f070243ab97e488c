/*
 * Keeps the look of one board square in step with its state and the current palette. SetState
 * derives colours and visibility from the state, and ApplyPalette refreshes the stored colours
 * before running SetPackColor and SetState again to put them on screen. Taps leave through
 * OnCellClicked with the cell's row and column. Parts that are null are skipped.
 */
#include "board/WordBoardCell.h"

#include "board/CellPalette.h"
#include "board/UIAnimation.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexilink {

void WordBoardCell::SetState(State state) {
    CurrentState = state;
    const CellPalette& palette = CellPalette::Current();
    if (square) square->SetColor(state == State::Hint ? palette.hint : palette.blank);
    if (hintMark) hintMark->SetActive(state == State::Hint);
    if (letterBackground) letterBackground->element().SetActive(state == State::Found);
    if (letterText) {
        engine::Color c = state == State::Found ? foundTextColor : normalTextColor;
        // A blank cell keeps its letter object and hides it through alpha, which the fade-in then
        // raises.
        c.a = state == State::Blank ? 0.0f : 1.0f;
        letterText->SetColor(c);
    }
    // Returning to Blank does not bring the coin back.
    if ((state == State::Hint || state == State::Found) && HasCoin && coinObject) coinObject->SetActive(false);
}

void WordBoardCell::ApplyPalette() {
    const CellPalette& palette = CellPalette::Current();
    normalTextColor = palette.letter;
    if (hintMark)
        if (auto* dot = hintMark->GetComponent<engine::Image>()) dot->SetColor(palette.hintMark);
    if (coinFace) coinFace->SetColor(palette.coin);
    if (outline) {
        outline->SetActive(palette.outline.a > 0);
        for (engine::Image* side : outline->GetComponentsInChildren<engine::Image>(true)) side->SetColor(palette.outline);
    }
    SetPackColor(packColor);
    // Must come after normalTextColor is set, since SetState copies it to the letter.
    SetState(CurrentState);
}

void WordBoardCell::SetPackColor(engine::Color color) {
    packColor = color;
    if (!letterBackground) return;
    engine::Color face = CellPalette::Current().Found(color);
    // Keeps the present alpha, so recolouring does not undo a fade of the background.
    face.a = letterBackground->color().a;
    letterBackground->SetColor(face);
}

void WordBoardCell::SetLetterFill(float fill) {
    // A cell 80 high with a fill of 0.5 gets font size 40.
    if (letterText) letterText->SetFontSize(element().sizeDelta().y * fill);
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
    // A null curve leaves the animation's own curve in place.
    if (animationCurve) anim.animationCurve = *animationCurve;
    anim.Play();
}

void WordBoardCell::OnCloned(const engine::CloneMap& map) {
    letterText = map.Remap(letterText);
    letterBackground = map.Remap(letterBackground);
    coinObject = map.Remap(coinObject);
    square = map.Remap(square);
    hintMark = map.Remap(hintMark);
    coinFace = map.Remap(coinFace);
    outline = map.Remap(outline);
}

}  // namespace Lexilink
