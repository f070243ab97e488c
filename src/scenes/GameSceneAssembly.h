// Completes a language's game scene with the playable parts: the game controller on the
// language's catalogue, the main menu's play button, the pack and level lists, the top bar's
// captions, the board, wheel, strip and hint controls of the game screen, the extra-words
// reward popup and the level-complete popup. Runs after the scene's screens and popups exist.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

namespace Lexilink {

void AssembleGameScene(engine::Scene& scene, const std::string& languageCode);

// The main catalogue of a language under the content directory.
std::filesystem::path CatalogueFileFor(const std::filesystem::path& contentDirectory, const std::string& languageCode);

}  // namespace Lexilink
