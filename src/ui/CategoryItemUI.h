// A category row of the pack list: name, level range, and a play, lock or completed icon.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "ui/ClickableListItem.h"

namespace engine {
class Element;
class Graphic;
class Text;
}  // namespace engine

namespace Lexilink {

struct PackInfo;
struct CategoryInfo;

class CategoryItemUI : public engine::ComponentBase<CategoryItemUI, ClickableListItem> {
public:
    engine::Text* categoryNameText = nullptr;
    engine::Text* numberOfLevelsText = nullptr;
    engine::Element* playIcon = nullptr;
    engine::Element* lockedIcon = nullptr;
    engine::Element* completedIcon = nullptr;
    std::vector<engine::Graphic*> coloredGraphics;

    static constexpr const char* kNoLevelsText = "THERE ARE NO LEVELS IN THIS CATEGORY!";

    void Setup(const PackInfo& packInfo, const CategoryInfo& categoryInfo, bool isCategoryLocked,
               bool isCategoryCompleted);
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
