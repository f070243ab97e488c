// Builds the parts of a game or daily puzzle scene that explain words and progress: the line
// that says why a word was refused, the review of a finished level with the words' meanings, and
// (in a game scene) the statistics page with its button on the main screen.
#pragma once

#include <string>

namespace engine {
class Button;
class Scene;
}

namespace Lexilink {

// The buttons that open the review of a finished level, made by their popups' builders, each with
// a caption label to fill; either may be missing.
struct WordReviewButtons {
    engine::Button* levelComplete = nullptr;
    engine::Button* dailyFinish = nullptr;
};

void AssembleWordInsights(engine::Scene& scene, const std::string& languageCode, const WordReviewButtons& reviewButtons);

}  // namespace Lexilink
