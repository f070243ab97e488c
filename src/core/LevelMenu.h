// What the game controller tells the main interface of its scene: a level started, the target
// hint mode changed, the play button and level lists need refreshing.
#pragma once

namespace Lexilink {

class LevelMenu {
public:
    // Refreshes the play button's caption and both lists.
    virtual void UpdateUI() = 0;
    // A level has started: select its pack and category, caption the top bar, set the background.
    virtual void OnNewLevelStarted() = 0;
    // Target-hint mode changed: recolour the icon and show or hide the overlay.
    virtual void UpdatePlayerSelectingHint() = 0;

protected:
    ~LevelMenu() = default;
};

}  // namespace Lexilink
