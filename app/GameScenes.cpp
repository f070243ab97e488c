#include "GameScenes.h"

#include "engine/core/Engine.h"

namespace Lexilink {

void RegisterGameScenes(engine::Engine& engine) { (void)engine; }

std::string StartSceneName(engine::Engine& engine) {
    for (const char* name : {"Startup", "LoadingScene"})
        if (engine.scenes().HasBuilder(name)) return name;
    return {};
}

}  // namespace Lexilink
