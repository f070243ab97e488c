// Builds the parts of a game or daily puzzle scene that explain words and progress: the line
// that says why a word was refused, the review of a finished level with the words' meanings, and
// (in a game scene) the statistics page with its button on the main screen.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace Lexilink {

void AssembleWordInsights(engine::Scene& scene, const std::string& languageCode);

}  // namespace Lexilink
