// The main UI controller of a game scene: the main screen and the level lists.
#pragma once

#include "core/SingletonComponent.h"

namespace Lexilink {

class UIController : public SingletonComponent<UIController> {
public:
    // A level has started: show the game screen for it.
    virtual void OnNewLevelStarted();
    // Refreshes the main screen (play button, progress).
    virtual void UpdateUI();
    // Target-hint mode changed: update the hint control's look.
    virtual void UpdatePlayerSelectingHint();
};

}  // namespace Lexilink
