/*
 * Fills a pack row and takes one pooled row per category into its container. Setup works out each
 * category's locked and completed state from the pack's state and the game's next category, then
 * hands both to the category row. A click on such a row comes back through
 * OnCategoryListItemClicked, which passes the pack and category index to OnCategorySelected.
 */
#include "ui/PackItemUI.h"

#include <any>

#include "board/ObjectPool.h"
#include "core/GameController.h"
#include "core/PackInfo.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CategoryItemUI.h"

namespace Lexilink {

void PackItemUI::Setup(PackInfo& packInfo, ObjectPool& categoryItemPool, bool isPackLocked, bool isPackCompleted,
                       const std::string& nameOfBackground, const std::string& nameOfCategory) {
    if (displayNameText) displayNameText->SetText(packInfo.packName);
    if (backgroundImage) backgroundImage->SetPicture("CategoryScene_/" + nameOfBackground);
    if (categoryName) categoryName->SetText(nameOfCategory);
    if (isPackCompleted && madal_gObj) madal_gObj->SetActive(true);

    const GameController* game = GameController::Instance();
    const bool lockingDisabled = game && game->DebugDisableLocking();
    const int nextCategoryIndex = game ? game->NextCategoryIndex : 0;
    for (size_t j = 0; j < packInfo.categoryInfos.size(); ++j) {
        // Leaving the loop, here or on a bad template, skips only the category rows; the colours
        // below are still applied.
        if (!categoryListContainer) break;
        CategoryItemUI* row = categoryItemPool.GetObject<CategoryItemUI>(*categoryListContainer);
        if (!row) {
            engine::Log::Error("[PackItemUI] The category row template has no CategoryItemUI");
            break;
        }
        const int index = static_cast<int>(j);
        bool locked, completed;
        // In the pack being played the next category splits the rows: with index 2, rows 0 and 1
        // are completed, 2 is open and 3 onwards are locked.
        if (!isPackLocked && !isPackCompleted) {
            locked = !lockingDisabled && index > nextCategoryIndex;
            completed = index < nextCategoryIndex;
        } else {
            // Elsewhere all rows share one state: locked in a locked pack, completed in a finished
            // one. With locking disabled, a locked pack's rows count as completed.
            locked = !lockingDisabled && isPackLocked;
            completed = !locked || isPackCompleted;
        }
        row->Setup(packInfo, packInfo.categoryInfos[j], locked, completed);
        row->Index = index;
        // Kept as a plain pointer, so the pack must outlive the row's use of it. The any_cast
        // below needs exactly this type, PackInfo*, and throws on another, even a const one.
        row->Data = &packInfo;
        row->OnListItemClicked = [this](int clickedIndex, const std::any& data) {
            OnCategoryListItemClicked(clickedIndex, std::any_cast<PackInfo*>(data));
        };
    }

    for (engine::Graphic* graphic : coloredGraphics)
        if (graphic) graphic->SetColor(packInfo.color);
}

void PackItemUI::OnCategoryListItemClicked(int index, PackInfo* pack) {
    if (OnCategorySelected && pack) OnCategorySelected(*pack, index);
}

void PackItemUI::OnCloned(const engine::CloneMap& map) {
    displayNameText = map.Remap(displayNameText);
    categoryListContainer = map.Remap(categoryListContainer);
    for (auto*& graphic : coloredGraphics) graphic = map.Remap(graphic);
    backgroundImage = map.Remap(backgroundImage);
    madal_gObj = map.Remap(madal_gObj);
    categoryName = map.Remap(categoryName);
}

}  // namespace Lexilink
