// The daily features of a game scene. In a language's game scene: the daily-puzzle button's
// lock and countdown, the loading panel that opens the daily puzzle, and the daily bonus panel.
// In a daily puzzle scene ("DailyPuzzle_" + code): the daily catalogue, the finish popup and the
// back confirmation in place of the game screen's plain back button.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace Lexilink {

// Runs after the game scene's screens and playable parts exist. In a daily puzzle scene answers
// the finish popup's review button, which the word review binds; in a game scene null.
engine::Button* AssembleDailyFeatures(engine::Scene& scene, const std::string& languageCode);

// The daily puzzle's catalogue of a language under the content directory.
std::filesystem::path DailyCatalogueFileFor(const std::filesystem::path& contentDirectory,
                                            const std::string& languageCode);

}  // namespace Lexilink
