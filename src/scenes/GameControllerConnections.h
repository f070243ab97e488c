// Connects a game controller to the controllers above the ground floor that answer its calls.
#pragma once

namespace Lexilink {

class GameController;

// Every scene that makes a game controller calls this before the controller starts.
void ConnectGameController(GameController& game);

}  // namespace Lexilink
