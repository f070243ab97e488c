/*
 * Fills the engine's scene manager with builders, then picks the start scene from them, so
 * registration must come first.
 */
#include "GameScenes.h"

#include "engine/core/Engine.h"
#include "scenes/LevelView.h"
#include "scenes/Scenes.h"

namespace Lexilink {

void RegisterGameScenes(engine::Engine& engine, const SceneServices& services) {
    RegisterScenes(engine.scenes(), services);
    RegisterLevelViewScene(engine);
}

std::string StartSceneName(engine::Engine& engine) {
    // The order matters: Startup wins when both are registered.
    for (const char* name : {"Startup", "LoadingScene"})
        if (engine.scenes().HasBuilder(name)) return name;
    return {};
}

}  // namespace Lexilink
