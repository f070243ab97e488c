// The game scene of one language: page background, top bar, the four screens with their
// transitions, the popups and the tutorial, and the controllers that drive them.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace Lexilink {

void BuildGameScene(engine::Scene& scene, const std::string& languageCode);

}  // namespace Lexilink
