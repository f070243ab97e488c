// A level row of the level list: the level's number, its letters in a small circle, a lock,
// and a pulsing mark on the level to play next.
#pragma once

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
    LevelPreviewText* levelPreview = nullptr;
    std::string currentLevelAnimationId;
    std::vector<LevelPreviewSetting> letterPreviewSettings;
    std::vector<engine::Graphic*> coloredGraphics;

    void Setup(const LevelData& levelData, engine::Color packColor, bool isLocked, bool isCompleted);
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
