/*
 * Switches between the main game's scene and the daily puzzle's, and keeps the manager's
 * isDailyPuzzle flag in step by changing it before LoadScene is called. Finishing also locks the
 * puzzle, while leaving early saves its progress and leaves the lock alone. The manager, the game
 * controller and the engine are looked up at the moment of use, and a step whose object is absent
 * is skipped.
 */
#include "features/DailyPuzzlePopups.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/GameController.h"
#include "core/GameTexts.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "features/DailyPuzzleManager.h"

namespace Lexilink {

namespace {

void LoadScene(const std::optional<std::string>& name) {
    if (engine::Engine* engine = engine::Engine::Current(); engine && name) engine->scenes().LoadScene(*name);
}

void Write(engine::Text* label, std::string_view text) {
    if (label) label->SetText(std::string(text));
}

}  // namespace

std::string DailyPuzzleSceneOf(const std::string& languageCode) { return "DailyPuzzle_" + languageCode; }

// ---- Loading panel ----

void WaitForDailyPuzzle::OnEnable() {
    // Saved before wait() raises isDailyPuzzle and leaves the scene.
    if (GameController* game = GameController::Instance()) game->Save();
    StartRoutine(wait());
}

engine::Routine WaitForDailyPuzzle::wait() {
    co_await engine::WaitForSeconds(kWaitSeconds);
    if (DailyPuzzleManager* manager = DailyPuzzleManager::Instance()) manager->isDailyPuzzle = true;
    LoadScene(DailyPuzzleSceneOf(language.Current()));
}

// ---- Finish popup ----

void DailyPuzzleFinish::set_Language() {
    LNG = language.Current();
    const GameTexts& texts = GameTexts::Current();
    const std::pair<engine::Text*, std::string_view> lines[] = {
        {text1, "headline"}, {text2, "message"}, {text3, "nextRelease"}, {text4, "ok"}};
    // A key without a text in this language leaves its label as the scene set it.
    for (const auto& [label, key] : lines)
        if (const auto text = texts.Text(LNG, "dailyFinish", key)) Write(label, *text);
}

void DailyPuzzleFinish::click_Okay() {
    if (DailyPuzzleManager* manager = DailyPuzzleManager::Instance()) {
        manager->isDailyPuzzle = false;
        // The lock is stored before the scene changes, so OpenDailyPuzzle::Start on the main
        // screen finds it and begins the countdown.
        manager->Lock_Puzzle();
    }
    // LNG was taken when the popup was enabled; DailyPuzzle_Back reads it at the click instead.
    LoadScene(language.GameSceneOf(LNG));
}

void DailyPuzzleFinish::OnCloned(const engine::CloneMap& map) {
    text1 = map.Remap(text1);
    text2 = map.Remap(text2);
    text3 = map.Remap(text3);
    text4 = map.Remap(text4);
}

// ---- Back confirmation ----

void DailyPuzzle_Back::click_Okay() {
    LNG = language.Current();
    if (DailyPuzzleManager* manager = DailyPuzzleManager::Instance()) manager->isDailyPuzzle = false;
    if (GameController* game = GameController::Instance()) game->Save_DailyPuzzle();
    LoadScene(language.GameSceneOf(LNG));
}

}  // namespace Lexilink
