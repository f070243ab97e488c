// The panels around the daily puzzle scene: the short loading panel that switches to it, the
// popup that congratulates on a finished puzzle, and the confirmation that leaves it early.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "features/SceneLanguage.h"

namespace engine {
class Text;
}

namespace Lexilink {

// The daily puzzle scene of a language code: "DailyPuzzle_" + the code.
std::string DailyPuzzleSceneOf(const std::string& languageCode);

class WaitForDailyPuzzle : public engine::ComponentBase<WaitForDailyPuzzle> {
public:
    static constexpr double kWaitSeconds = 2;
    SceneLanguage language;  // set in the scene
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
    SceneLanguage language;  // set in the scene
    std::string LNG = "TR";

    void OnEnable() override { set_Language(); }
    void set_Language();
    void click_Okay();

    void OnCloned(const engine::CloneMap& map) override;
};

class DailyPuzzle_Back : public engine::ComponentBase<DailyPuzzle_Back> {
public:
    SceneLanguage language;  // set in the scene
    std::string LNG = "TR";
    // Leaves the daily scene with the puzzle still open and its progress saved.
    void click_Okay();
};

}  // namespace Lexilink
