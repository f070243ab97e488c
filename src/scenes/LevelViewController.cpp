/*
 * Starts one level on the game controller, then polls its coin balance and rewrites the label only
 * when the number has changed.
 */
#include "scenes/LevelViewController.h"

#include <string>

#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Lexilink {

void LevelViewController::Start() {
    if (!game) {
        engine::Log::Error("[LevelView] No game controller; nothing to play");
        return;
    }
    game->StartLevel(0, 0, 0);
}

void LevelViewController::Update(float deltaTime) {
    (void)deltaTime;
    // The shown value starts at -1, so a balance of 0 still gets written the first time.
    if (!game || !coinsLabel || game->Coins == shownCoins_) return;
    shownCoins_ = game->Coins;
    coinsLabel->SetText(std::to_string(shownCoins_));
}

// Without remapping, a copy would go on driving the original's game and label.
void LevelViewController::OnCloned(const engine::CloneMap& map) {
    game = map.Remap(game);
    grid = map.Remap(grid);
    list = map.Remap(list);
    wheel = map.Remap(wheel);
    strip = map.Remap(strip);
    coinsLabel = map.Remap(coinsLabel);
}

}  // namespace Lexilink
