// A level row of the level list: the level's number, its letters in a small circle, a lock,
// and a pulsing mark on the level to play next.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "ui/ClickableListItem.h"

namespace engine {
class Element;
class Graphic;
class Text;
}  // namespace engine

namespace Lexilink {

class LevelData;
class LevelPreviewText;

class LevelItemUI : public engine::ComponentBase<LevelItemUI, ClickableListItem> {
public:
    struct LevelPreviewSetting {
        int letterCount = 0;
        float radius = 0;
        int fontSize = 0;
        float yPos = 0;
    };

    bool initialized = false;
    float defaultRadius = 0;
    int defaultFontSize = 0;
    float defaultYPos = 0;
    engine::Text* displayNameText = nullptr;
    engine::Element* lockedIndicator = nullptr;
    // Over a locked row, which takes no taps itself: a tap there shakes the lock, so the player
    // sees why nothing opens.
    engine::Element* lockedTapArea = nullptr;
    LevelPreviewText* levelPreview = nullptr;
    std::string currentLevelAnimationId;
    std::vector<LevelPreviewSetting> letterPreviewSettings;
    std::vector<engine::Graphic*> coloredGraphics;

    void Setup(const LevelData& levelData, engine::Color packColor, bool isLocked, bool isCompleted);
    void ShakeLock();
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    std::optional<engine::Vec2> lockRest_;  // the lock's place, kept while it shakes
};

}  // namespace Lexilink
