/*
 * Drives the reveal state of the cells that a concrete board returns from GetWordGridCells. Found
 * words and hinted letters both go through SetWordBoardState, which leaves found cells alone,
 * applies the new state at once and then lets AnimateCell play the change. Coin squares are picked
 * from cells that are still blank, so a square shared by two words pays once. ShowFoundWords takes
 * the same path with animation and coins off, while ShakeWord moves cells without touching their
 * state.
 */
#include "board/WordBoard.h"

#include <string>

#include "board/UIAnimation.h"
#include "core/ActiveLevel.h"
#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "core/WordData.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexilink {

using State = WordBoardCell::State;

void WordBoard::ShowWord(const WordData& wordData, bool animate, bool awardCoins) {
    const std::vector<WordBoardCell*> cells = GetWordGridCells(wordData);
    std::vector<engine::Element*> coins;
    for (size_t i = 0; i < cells.size(); ++i) {
        WordBoardCell& cell = *cells[i];
        // Only a blank square still carries its coin; the test must come before the reveal.
        if (awardCoins && cell.HasCoin && cell.CurrentState == State::Blank && cell.coinObject)
            coins.push_back(cell.coinObject);
        // The delay grows along the word: at the default 0.01 the fifth letter starts 0.04 seconds
        // after the first.
        SetWordBoardState(cell, State::Found, animate, delayBetweenCells * static_cast<float>(i));
    }
    // Raised once for the whole word and after the reveal, so SetState has already deactivated
    // these coin objects; the hint path raises its event before the reveal.
    if (!coins.empty()) OnCoinSquaresCollected.Invoke(coins, CoinSquareReveal::Word);
}

void WordBoard::ShowLetterForHint(const WordData& wordData, int32_t index, bool animate, bool awardCoins) {
    const std::vector<WordBoardCell*> cells = GetWordGridCells(wordData);
    // An empty cell list fails this test too, so a word the board does not hold ends here even for
    // index 0.
    if (index < 0 || static_cast<size_t>(index) >= cells.size()) {
        engine::Log::Warning("[WordBoard] No letter " + std::to_string(index) + " in the word \"" + wordData.Word +
                             "\"; the hint shows nothing");
        return;
    }
    WordBoardCell& cell = *cells[static_cast<size_t>(index)];
    if (awardCoins && cell.HasCoin && cell.CurrentState == State::Blank && cell.coinObject)
        OnCoinSquaresCollected.Invoke({cell.coinObject}, CoinSquareReveal::Hint);
    SetWordBoardState(cell, State::Hint, animate, 0.0f);
}

void WordBoard::ShakeWord(const WordData& wordData) {
    std::vector<WordBoardCell*> cells = GetWordGridCells(wordData);
    if (cells.empty()) return;
    // The routine outlives this call, so it takes the cell list by value rather than a reference
    // to the local one.
    StartRoutine(ShakeWordOnBoard(std::move(cells), wordData.IsVerticalOnBoard));
}

void WordBoard::ShowFoundWords(const ActiveLevel& level) {
    if (!level.levelData || !level.levelSaveData) return;
    const LevelSaveData& record = *level.levelSaveData;
    for (const WordData& word : level.levelData->Words()) {
        // Found wins over hints: the whole word is shown and its hint flags are not read.
        if (record.IsFound(word.Word)) {
            ShowWord(word, false, false);
            continue;
        }
        const std::vector<bool>* flags = record.HintFlags(word.Word);
        if (!flags) continue;
        for (size_t j = 0; j < flags->size(); ++j)
            if ((*flags)[j]) ShowLetterForHint(word, static_cast<int>(j), false, false);
    }
}

std::function<void(int, int)> WordBoard::CellClickHandler() {
    // The handler captures this board, so a cell must not call it after the board is gone.
    return [this](int row, int col) { OnWordBoardCellClicked.Invoke(row, col); };
}

void WordBoard::SetWordBoardState(WordBoardCell& cell, State state, bool animate, float startDelay) {
    // Read before SetState overwrites it; AnimateCell needs the old state to choose its
    // animations.
    const State previous = cell.CurrentState;
    // Found is final, so a hint or a crossing word cannot turn the cell back or replay its
    // animation.
    if (previous == State::Found) return;
    cell.SetState(state);
    if (animateInCells && animate) AnimateCell(cell, previous, state, startDelay);
}

// Pairs not listed, such as Hint to Hint, play nothing. From Hint to Found the letter is already
// visible, so only its colour changes while the background fades in.
void WordBoard::AnimateCell(WordBoardCell& cell, State fromState, State toState, float startDelay) {
    if (fromState == State::Blank && toState == State::Hint) {
        FadeInLetterText(cell, startDelay);
        ScaleLetterText(cell, startDelay);
    } else if (fromState == State::Blank && toState == State::Found) {
        FadeInLetterText(cell, startDelay);
        FadeInLetterBackground(cell, startDelay);
        ScaleLetterText(cell, startDelay);
    } else if (fromState == State::Hint && toState == State::Found) {
        FadeInLetterBackground(cell, startDelay);
        FadeLetterTextColor(cell, cell.normalTextColor, cell.foundTextColor, startDelay);
    }
}

void WordBoard::FadeInLetterText(WordBoardCell& cell, float startDelay) {
    if (!cell.letterText) return;
    // SetState has already run, so this is the letter's final colour; the fade starts from the
    // same colour with alpha 0.
    engine::Color to = cell.letterText->color();
    to.a = 1.0f;
    engine::Color from = to;
    from.a = 0.0f;
    SetupAndPlay(UIAnimation::Color(*cell.letterText, from, to, animationDuration), startDelay);
}

void WordBoard::FadeInLetterBackground(WordBoardCell& cell, float startDelay) {
    if (!cell.letterBackground) return;
    engine::Color to = cell.letterBackground->color();
    to.a = 1.0f;
    engine::Color from = to;
    from.a = 0.0f;
    SetupAndPlay(UIAnimation::Color(*cell.letterBackground, from, to, animationDuration), startDelay);
}

void WordBoard::FadeLetterTextColor(WordBoardCell& cell, engine::Color fromColor, engine::Color toColor,
                                    float startDelay) {
    if (!cell.letterText) return;
    SetupAndPlay(UIAnimation::Color(*cell.letterText, fromColor, toColor, animationDuration), startDelay);
}

void WordBoard::ScaleLetterText(WordBoardCell& cell, float startDelay) {
    if (!cell.letterText) return;
    engine::Element* rect = &cell.letterText->element();
    SetupAndPlay(UIAnimation::ScaleX(*rect, 0.0f, 1.0f, animationDuration), startDelay);
    SetupAndPlay(UIAnimation::ScaleY(*rect, 0.0f, 1.0f, animationDuration), startDelay);
}

void WordBoard::SetupAndPlay(UIAnimation& anim, float startDelay) {
    WordBoardCell::SetupAndPlay(anim, &animationCurve, startDelay);
}

// Neighbouring cells move in opposite directions, across the line of the word: x for a vertical
// word, y for a horizontal one. In step 0 the even cells go to 10 and the odd ones to -10, step 1
// swaps them, and step 4 sends all to 0, which has to be the resting position of RectT. The cells
// must stay alive for the whole run, five steps of 0.05 seconds.
engine::Routine WordBoard::ShakeWordOnBoard(std::vector<WordBoardCell*> cells, bool vertical) {
    float direction = 1.0f;
    for (int step = 0; step < kShakeSteps; ++step) {
        for (size_t j = 0; j < cells.size(); ++j) {
            const float target =
                step == kShakeSteps - 1 ? 0.0f : (j % 2 == 0 ? 1.0f : -1.0f) * direction * kShakeAmount;
            engine::Element* rect = cells[j]->RectT();
            if (!rect) continue;
            UIAnimation& anim = vertical ? UIAnimation::PositionX(*rect, target, kShakeStepTime)
                                         : UIAnimation::PositionY(*rect, target, kShakeStepTime);
            anim.Play();
        }
        direction = -direction;
        // The wait equals the length of the animation, so a step has its full time before the next
        // target is set.
        co_await engine::WaitForSeconds(kShakeStepTime);
    }
}

}  // namespace Lexilink
