// The level view: one level from a level file on the board and the wheel, played with the
// mouse, a finger or the driver's pointer commands, until the game screen places the board.
#pragma once

#include <filesystem>
#include <string>

#include "core/TextAsset.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Lexilink {

class LevelViewController;

struct LevelViewOptions {
    TextAsset levelFile;
    // The accepted words that count as extra words (may be a null asset).
    TextAsset wordFile;
    engine::Color packColor = engine::Color::FromRgb(0x3A7BD5);
    // The background picture (a resource path); empty for a plain colour.
    std::string background = "Backgrounds/2.Gokyuzu/Gokyuzu1";
    // Where progress of the view is kept, apart from the player's own save.
    std::string saveFileName = "levelview";
    int coinsToStart = 500;
};

// Name of the scene RegisterLevelViewScene registers.
inline constexpr const char* kLevelViewSceneName = "LevelView";

// Builds the view into the scene and returns its controller.
LevelViewController& BuildLevelView(engine::Scene& scene, const LevelViewOptions& options);

// Registers "LevelView". Its level file is LEXILINK_LEVEL_FILE when set, else the first level
// of the English content, else a small crossword built in; the word file is the words.txt of
// the level's language folder when there is one.
void RegisterLevelViewScene(engine::Engine& engine);

// The options RegisterLevelViewScene uses.
LevelViewOptions DefaultLevelViewOptions();

}  // namespace Lexilink
