// The confetti of a finished level and of a finished category, over the game screen.
#pragma once

namespace engine {
class Scene;
}

namespace Lexilink {

// Builds the celebration layer on the game screen, above the board and the wheel, and starts it
// from the game controller's completed levels.
void AssembleCelebration(engine::Scene& scene);

}  // namespace Lexilink
