// The panels around the daily puzzle scene: the short loading panel that switches to it, the
// popup that congratulates on a finished puzzle, and the confirmation that leaves it early.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace Lexilink {

// The game scene of a language code, or the first language's for an unknown code.
std::string GameSceneOf(const std::string& languageCode);
// The daily puzzle scene of a language code: "DailyPuzzle_" + the code.
std::string DailyPuzzleSceneOf(const std::string& languageCode);
// The language the scene shows ("TR" without a language controller).
std::string CurrentLanguageCode();

class WaitForDailyPuzzle : public engine::ComponentBase<WaitForDailyPuzzle> {
public:
    static constexpr double kWaitSeconds = 2;
    // When the panel is shown: the main game is saved, then the daily scene loads.
    void OnEnable() override;

private:
    engine::Routine wait();
};

class DailyPuzzleFinish : public engine::ComponentBase<DailyPuzzleFinish> {
public:
    engine::Text* text1 = nullptr;  // headline
    engine::Text* text2 = nullptr;  // message
    engine::Text* text3 = nullptr;  // next-release note
    engine::Text* text4 = nullptr;  // OK button
    std::string LNG = "TR";

    void OnEnable() override { set_Language(); }
    void set_Language();
    void click_Okay();

    void OnCloned(const engine::CloneMap& map) override;
};

class DailyPuzzle_Back : public engine::ComponentBase<DailyPuzzle_Back> {
public:
    std::string LNG = "TR";
    // Leaves the daily scene with the puzzle still open and its progress saved.
    void click_Okay();
};

}  // namespace Lexilink
