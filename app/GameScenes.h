// Where the game plugs its scenes into the executable.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace Lexilink {

// Registers the builders of every game scene with the engine's scene manager.
void RegisterGameScenes(engine::Engine& engine);
// The scene the game starts in, or empty while the game registers none.
std::string StartSceneName(engine::Engine& engine);

}  // namespace Lexilink
