// Where the game plugs its scenes into the executable.
#pragma once

#include <string>

#include "scenes/Scenes.h"

namespace engine {
class Engine;
}

namespace Lexilink {

// Registers the builders of every game scene with the engine's scene manager; the start-up
// scene hands the services (none: no adverts, no analytics) to the controllers that live
// across scenes.
void RegisterGameScenes(engine::Engine& engine, const SceneServices& services = {});
// The scene the game starts in, or empty while the game registers none.
std::string StartSceneName(engine::Engine& engine);

}  // namespace Lexilink
