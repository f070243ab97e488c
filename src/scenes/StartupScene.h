// The start-up scene: the controllers that live across scenes, the logo and the loading bar.
#pragma once

#include "scenes/Scenes.h"

namespace engine {
class Scene;
}

namespace Lexilink {

void BuildStartupScene(engine::Scene& scene, const SceneServices& services);

}  // namespace Lexilink
