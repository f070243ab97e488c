#include "scenes/GameControllerConnections.h"

#include "core/GameController.h"
#include "ui/CategoryBackgrounds.h"
#include "ui/CoinController.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"
#include "ui/UIController.h"

namespace Lexilink {

void ConnectGameController(GameController& game) {
    game.coinDisplay.ConnectTo<CoinController>();
    game.popups.ConnectTo<PopupController>();
    game.screens.ConnectTo<ScreenController>();
    game.levelMenu.ConnectTo<UIController>();
    game.pickBackground = CategoryBackgrounds::Apply;
}

}  // namespace Lexilink
