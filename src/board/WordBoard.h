// Base of the two board layouts: reveals words and hinted letters with their animations,
// restores a resumed level, shakes a word found again, pays board coins and forwards taps.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/UIComponent.h"
#include "board/WordBoardCell.h"
#include "core/Event.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Routine.h"

namespace Lexilink {

struct ActiveLevel;
class WordData;
class UIAnimation;

class WordBoard : public UIComponent {
public:
    bool animateInCells = true;
    float animationDuration = 0.5f;
    float delayBetweenCells = 0.01f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // (row, col) of a tapped square; on a word list, (word position, letter position).
    Event<int32_t, int32_t> OnWordBoardCellClicked;

    // Creates the pools and containers; once, before the first Setup.
    virtual void Initialize() = 0;
    // Builds the cells of the level and restores its revealed state.
    virtual void Setup(const ActiveLevel& level) = 0;
    // Returns every cell and container to its pool.
    virtual void Clear() = 0;
    // The cells of one word in letter order; empty (with a log line) for a word the board
    // does not hold.
    virtual std::vector<WordBoardCell*> GetWordGridCells(const WordData& wordData) = 0;

    // Reveals a found word with its animation and pays its coin squares.
    virtual void ShowWord(const WordData& wordData) { ShowWord(wordData, true, true); }
    void ShowWord(const WordData& wordData, bool animate, bool awardCoins);
    // Reveals one letter taken by a hint, paying its coin if it has one.
    virtual void ShowLetterForHint(const WordData& wordData, int32_t index) { ShowLetterForHint(wordData, index, true, true); }
    void ShowLetterForHint(const WordData& wordData, int32_t index, bool animate, bool awardCoins);
    // Starts the shake of the word's cells and returns at once.
    virtual void ShakeWord(const WordData& wordData);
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
    void AwardCoins(const std::vector<engine::Element*>& coinsToAward);

private:
    engine::Routine ShakeWordOnBoard(std::vector<WordBoardCell*> cells, bool vertical);
};

}  // namespace Lexilink
