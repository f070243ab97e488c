// The main UI controller of a game scene: the main screen and the level lists.
#pragma once

#include <string>

#include "core/SingletonComponent.h"

namespace engine {
class Image;
}

namespace Lexilink {

struct PackInfo;
struct CategoryInfo;

class UIController : public SingletonComponent<UIController> {
public:
    // A level has started: show the game screen for it.
    virtual void OnNewLevelStarted();
    // Refreshes the main screen (play button, progress).
    virtual void UpdateUI();
    // Target-hint mode changed: update the hint control's look.
    virtual void UpdatePlayerSelectingHint();

    // Page background: the base layer, the top layer used for cross-fades (made on first use),
    // the fade's length and the main menu's picture; set in the scene.
    engine::Image* backgroundImage = nullptr;
    engine::Image* backgroundCopy = nullptr;
    float backgroundFadeDuration = 0.35f;
    std::string mainBackgroundSprite;

    // The category's themed picture (resource path); recolours the pack like the game's lookup.
    std::string find_Background(PackInfo& selectedPack, const CategoryInfo& selectedCategory);
    // Cross-fades the page background to the picture; nothing happens when it already shows.
    void SetBackground(const std::string& picture);
};

}  // namespace Lexilink
