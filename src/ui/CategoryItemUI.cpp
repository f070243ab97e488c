/*
 * One Setup call writes a category's name, level range and state into the row and tints the row's
 * graphics with the pack's colour. Each label, icon and graphic is optional. OnCloned points a
 * copied row's references at the copy's own parts, so filling it leaves the source row alone.
 */
#include "ui/CategoryItemUI.h"

#include <string>

#include "core/PackInfo.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Lexilink {

void CategoryItemUI::Setup(const PackInfo& packInfo, const CategoryInfo& categoryInfo, bool isCategoryLocked,
                           bool isCategoryCompleted) {
    if (categoryNameText) categoryNameText->SetText(categoryInfo.displayName);
    if (numberOfLevelsText) {
        const auto& levels = categoryInfo.LevelDatas;
        // The first and last entries are taken as they stand, so the list must already be in level
        // order: 11, 12, 13 gives "Levels 11 - 13".
        numberOfLevelsText->SetText(levels.empty() ? std::string(kNoLevelsText)
                                                   : "Levels " + std::to_string(levels.front().GameLevelNumber) +
                                                         " - " + std::to_string(levels.back().GameLevelNumber));
    }
    // The two flags are independent: a category that is both locked and completed shows both
    // icons, and play needs neither.
    if (playIcon) playIcon->SetActive(!isCategoryLocked && !isCategoryCompleted);
    if (lockedIcon) lockedIcon->SetActive(isCategoryLocked);
    if (completedIcon) completedIcon->SetActive(isCategoryCompleted);
    if (engine::Button* button = UIButton()) button->SetInteractable(!isCategoryLocked);
    for (engine::Graphic* graphic : coloredGraphics)
        if (graphic) graphic->SetColor(packInfo.color);
}

void CategoryItemUI::OnCloned(const engine::CloneMap& map) {
    ClickableListItem::OnCloned(map);
    categoryNameText = map.Remap(categoryNameText);
    numberOfLevelsText = map.Remap(numberOfLevelsText);
    playIcon = map.Remap(playIcon);
    lockedIcon = map.Remap(lockedIcon);
    completedIcon = map.Remap(completedIcon);
    for (auto*& graphic : coloredGraphics) graphic = map.Remap(graphic);
}

}  // namespace Lexilink
