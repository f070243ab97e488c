// Registers every scene of the game with the scene manager, and names the one the app starts in.
#pragma once

#include <memory>

namespace engine {
class AdsSdk;
class AnalyticsSdk;
class SceneManager;
}  // namespace engine

namespace Lexilink {

// The scene with the loading bar; the app loads it first.
inline constexpr const char* kStartupScene = "Startup";

// The outside services the start-up scene hands to the controllers that live across scenes.
struct SceneServices {
    engine::AdsSdk* ads = nullptr;                     // none: no adverts
    std::shared_ptr<engine::AnalyticsSdk> analytics;  // none: nothing is reported
};

// "Startup", "LanguagePage", the fourteen game scenes ("Main_Grid", "Main_Grid_English", …) and
// the fourteen daily puzzle scenes ("DailyPuzzle_TR", …).
void RegisterScenes(engine::SceneManager& scenes, SceneServices services = {});

}  // namespace Lexilink
