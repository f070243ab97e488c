// The letter wheel: the level's letters on a circle; pressing and dragging across them spells
// a word (or, with tap-by-tap spelling, tapping them one by one), the line joins them, moving
// back onto the previous letter takes the last one off,
// and releasing reports the word. Shuffling moves the letters to new places.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/UIComponent.h"
#include "core/Event.h"
#include "core/SpellingWheel.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/platform/Random.h"

namespace Lexilink {

struct ActiveLevel;
class LetterUI;
class ObjectPool;
class UILine;

class LetterWheel : public engine::ComponentBase<LetterWheel, UIComponent>, public SpellingWheel {
public:
    struct ScaleInfo {
        int letterCount = 0;
        float letterScale = 1.0f;
        float rectTransformSize = 0.0f;
    };
    enum class State : int { Idle = 0, Selecting = 1 };

    UILine* uiLine = nullptr;
    LetterUI* letterUITemplate = nullptr;
    float selectThreshold = 60.0f;
    bool lineFollowsFinger = true;
    engine::Color normalTextColor = engine::Color::Black();
    engine::Color selectedTextColor = engine::Color::White();
    std::vector<ScaleInfo> scaleInfos;

    engine::Vec2 lastPosition_Before;
    std::shared_ptr<ObjectPool> letterUIPool;
    std::vector<LetterUI*> letterUIs;
    std::vector<LetterUI*> selectedLetterUIs;
    State state = State::Idle;
    bool isAnimatingLetters = false;

    // Plays the letter-shuffle sound; the scene points it at the audio controller.
    std::function<void()> playShuffleSound;

    static constexpr float kShuffleDuration = 0.35f;

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Scramble() { Scramble(true); }
    void Scramble(bool animate);

    bool WantsPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& eventData) override;
    void OnDrag(const engine::PointerEvent& eventData) override;
    void OnPointerUp(const engine::PointerEvent& eventData) override;

    // Spelling from the keyboard, one letter at a time; the line and the strip follow as for a
    // drag. Each answers whether it changed anything (a finger on the wheel keeps its word).
    // Selects the first free letter shown as one of `forms`, tried in order.
    bool SelectTypedLetter(const std::vector<std::string>& forms);
    bool TakeBackLastLetter();
    // Reports the selected word as a release does.
    bool SubmitSelection();
    bool CancelSelection();
    bool hasSelection() const { return !selectedLetterUIs.empty(); }

    // Tap-by-tap spelling: a press and release on one letter adds it, on the last letter
    // submits; a press that reaches a second letter is a drag and spells only its own word.
    bool tapSpelling = false;
    // A press here submits a tapped word; a press anywhere else off the wheel cancels it.
    engine::Element* submitArea = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // The circle positions of n letters, in the wheel's local coordinates.
    std::vector<engine::Vec2> GetLetterPositions(int letterCount) const;
    const ScaleInfo* GetScaleInfo(int letterCount) const;
    std::string GetSelectedWord() const;
    // Feeds a point in the wheel's local coordinates through the drag update (as a drag does
    // after converting the screen position).
    void UpdateDragLocal(engine::Vec2 localPosition);
    // Gives the wheel its own generator with this seed; otherwise it draws from the platform's.
    void SeedRandom(std::uint64_t seed) {
        random_.SetSeed(seed);
        seeded_ = true;
    }

    void OnCloned(const engine::CloneMap& map) override;

private:
    void ResetLetterWheel();
    void CreateLetters(const std::u16string& characters, engine::Color packColor, const ScaleInfo* scaleInfo);
    void UpdateDrag(engine::Vec2 screenPosition);
    void UpdateSelectedLetters(engine::Vec2 localPosition);
    void AddSelectedLetter(LetterUI& letterUI);
    void DeleteSelectedLetter(LetterUI& letterUI);
    void UpdateLine();
    void UpdateLine(engine::Vec2 lastPosition);
    std::vector<engine::Vec2> GetSelectedLetterUIPositions() const;
    void ClearSelectedLetters();
    std::vector<engine::Vec2> PickRandomPositionsForLetters();
    static void Swap(std::vector<engine::Vec2>& letterPositions, int index1, int index2);
    engine::Routine AnimateLettersToPositions(std::vector<engine::Vec2> letterPositions);
    int RandomRange(int minInclusive, int maxExclusive);
    void SetLetterSelectedLook(LetterUI& letterUI, bool selected);
    LetterUI* LetterAt(engine::Vec2 screenPosition) const;
    void Tap(LetterUI* letter);

    // The press under way may still be a tap: it has reached no letter but its first.
    bool tapPending_ = false;
    LetterUI* pressedLetter_ = nullptr;

    engine::Random random_;
    bool seeded_ = false;
};

}  // namespace Lexilink
