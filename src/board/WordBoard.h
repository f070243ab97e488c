// Base of the two board layouts: reveals words and hinted letters with their animations,
// restores a resumed level, shakes a word found again, raises collected coin squares and taps.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/UIComponent.h"
#include "board/WordBoardCell.h"
#include "core/Event.h"
#include "core/LevelBoard.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Routine.h"

namespace Lexilink {

struct ActiveLevel;
class WordData;
class UIAnimation;

class WordBoard : public UIComponent, public LevelBoard {
public:
    bool animateInCells = true;
    float animationDuration = 0.5f;
    float delayBetweenCells = 0.01f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The cells of one word in letter order; empty (with a log line) for a word the board
    // does not hold.
    virtual std::vector<WordBoardCell*> GetWordGridCells(const WordData& wordData) = 0;

    // Reveals a found word with its animation and raises its coin squares.
    void ShowWord(const WordData& wordData) override { ShowWord(wordData, true, true); }
    void ShowWord(const WordData& wordData, bool animate, bool awardCoins);
    // Reveals one letter taken by a hint, raising its coin square if it has one.
    void ShowLetterForHint(const WordData& wordData, int32_t index) override {
        ShowLetterForHint(wordData, index, true, true);
    }
    void ShowLetterForHint(const WordData& wordData, int32_t index, bool animate, bool awardCoins);
    void ShakeWord(const WordData& wordData) override;
    // The revealed state of the level's progress record, at once and without coins.
    void ShowFoundWords(const ActiveLevel& level);

    // Timing of the shake.
    static constexpr float kShakeAmount = 10.0f;
    static constexpr float kShakeStepTime = 0.05f;
    static constexpr int kShakeSteps = 5;

protected:
    // The handler a new cell reports its taps to.
    std::function<void(int, int)> CellClickHandler();
    void SetWordBoardState(WordBoardCell& cell, WordBoardCell::State state, bool animate, float startDelay);
    void AnimateCell(WordBoardCell& cell, WordBoardCell::State fromState, WordBoardCell::State toState, float startDelay);
    void FadeInLetterText(WordBoardCell& cell, float startDelay);
    void FadeInLetterBackground(WordBoardCell& cell, float startDelay);
    void FadeLetterTextColor(WordBoardCell& cell, engine::Color fromColor, engine::Color toColor, float startDelay);
    void ScaleLetterText(WordBoardCell& cell, float startDelay);
    void SetupAndPlay(UIAnimation& anim, float startDelay);

private:
    engine::Routine ShakeWordOnBoard(std::vector<WordBoardCell*> cells, bool vertical);
};

}  // namespace Lexilink
