// The reward features of a game scene: the free-hint video with its cooldown, the quick coin
// video, the category and milestone popups, the multi-hint explanation, the praise ribbon, the
// bird, the rating prompt and the privacy notice.
#pragma once

namespace Lexilink {

class GameController;
struct GameSceneFrame;

// Runs after the game controller and the screens exist; wires itself to both.
void AssembleRewards(const GameSceneFrame& frame, GameController& game);

}  // namespace Lexilink
