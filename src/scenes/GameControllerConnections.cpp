#include "scenes/GameControllerConnections.h"

#include "core/GameController.h"
#include "ui/CoinController.h"

namespace Lexilink {

void ConnectGameController(GameController& game) {
    game.coinDisplay.ConnectTo<CoinController>();
}

}  // namespace Lexilink
