/*
 * Fills the game controller's outward slots with the concrete ui, features and services classes
 * that answer them. Nothing is called on those classes here; the function only makes the links.
 */
#include "scenes/GameControllerConnections.h"

#include "core/GameController.h"
#include "features/Audio_DontDestroy.h"
#include "features/DailyPuzzleManager.h"
#include "services/AdsController.h"
#include "services/GA_LogManager.h"
#include "services/PlayFabLogin.h"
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
    // This slot takes a plain function, not a controller type, so it is assigned rather than
    // connected.
    game.pickBackground = CategoryBackgrounds::Apply;
    game.sounds.ConnectTo<Audio_DontDestroy>();
    game.analytics.ConnectTo<GA_LogManager>();
    game.economy.ConnectTo<PlayFabLogin>();
    game.dailyPuzzle.ConnectTo<DailyPuzzleManager>();
    game.adverts.ConnectTo<AdsController>();
}

}  // namespace Lexilink
