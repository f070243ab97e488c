// Runs the level view: starts its one level on the game controller once the scene is up and
// keeps the coin counter's label in step with the balance.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Lexilink {

class GameController;
class LetterWheel;
class SelectedLetters;
class WordBoardGrid;
class WordBoardList;

class LevelViewController : public engine::ComponentBase<LevelViewController> {
public:
    GameController* game = nullptr;
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
    LetterWheel* wheel = nullptr;
    SelectedLetters* strip = nullptr;
    engine::Text* coinsLabel = nullptr;

    void Start() override;
    void Update(float deltaTime) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    int32_t shownCoins_ = -1;
};

}  // namespace Lexilink
