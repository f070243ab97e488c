// Completes a language's game scene with the playable parts: the game controller on the
// language's catalogue, the main menu's play button, the pack and level lists, the top bar's
// captions, the board, wheel, strip and hint controls of the game screen, the extra-words
// reward popup and the level-complete popup. Runs after the scene's screens and popups exist.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "core/CatalogueManifest.h"
#include "core/TextRules.h"
#include "core/WordFileReading.h"

namespace engine {
class Scene;
}

namespace Lexilink {

// A language's catalogue as read on a worker thread while the scene's screens are built: its
// categories' level data made too, with the language's text rules.
struct ReadCatalogue {
    std::optional<CatalogueManifest> manifest;
    std::shared_ptr<const TextRules> textRules;
    // The catalogue's word file, being read on another worker from the moment its name is known.
    WordsReading words;
};
// Taken once, moved out: the catalogue is thousands of objects.
using CatalogueReading = std::future<ReadCatalogue>;
// Starts reading; nothing (read in place later) without a platform to find the content.
CatalogueReading StartReadingCatalogue(const std::string& languageCode);

struct GameSceneFrame;

// Completes the parts the screens' builder made (`frame`). `catalogue`: from
// StartReadingCatalogue for the same language, or empty to read it here.
void AssembleGameScene(engine::Scene& scene, const GameSceneFrame& frame, const std::string& languageCode,
                       CatalogueReading catalogue = {});

// The main catalogue of a language under the content directory.
std::filesystem::path CatalogueFileFor(const std::filesystem::path& contentDirectory, const std::string& languageCode);

}  // namespace Lexilink
