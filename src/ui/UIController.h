// The main UI controller of a game scene: fills the main menu, the pack list and the level list,
// starts the level the player picks, keeps the top bar in step with the screen shown, shows the
// hint-target mode and cross-fades the page background.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/UIAnimation.h"
#include "core/LevelMenu.h"
#include "core/SingletonComponent.h"
#include "engine/core/Math.h"

namespace engine {
class Element;
class Image;
class Text;
}  // namespace engine

namespace Lexilink {

struct PackInfo;
struct CategoryInfo;
class LevelData;
class ObjectPool;
class PackItemUI;
class CategoryItemUI;
class LevelItemUI;

class UIController : public SingletonComponent<UIController>, public LevelMenu {
public:
    // ---- Set in the scene ----
    engine::Text* gamePointsText = nullptr;
    engine::Element* playButton = nullptr;
    engine::Text* playButtonText = nullptr;
    engine::Image* backgroundImage = nullptr;
    std::string mainBackgroundSprite;
    float backgroundFadeDuration = 0.35f;
    PackItemUI* packItemUITemplate = nullptr;
    CategoryItemUI* categoryItemUI = nullptr;
    engine::Element* packListContainer = nullptr;
    LevelItemUI* levelItemUITemplate = nullptr;
    engine::Element* levelListContainer = nullptr;
    engine::Text* coinsPerHintText = nullptr;
    engine::Text* coinsPerMultiHintText = nullptr;
    engine::Text* coinsPerTargetHintText = nullptr;
    engine::Color hintSelectIconNormalColor = engine::Color::White();
    engine::Color hintSelectIconActiveColor = engine::Color::White();
    engine::Image* hintSelectIcon = nullptr;
    engine::Element* hintSelectOverlay = nullptr;
    // The line that says what to do while a square is being chosen, with its cancel button.
    engine::Element* hintSelectInstruction = nullptr;
    engine::Element* topBar = nullptr;
    engine::Text* topBarPackText = nullptr;
    engine::Text* topBarCategoryText = nullptr;
    engine::Text* topBarLevelText = nullptr;
    float topBarAnimDuration = 0.35f;

    // ---- Run-time state ----
    std::unique_ptr<ObjectPool> packItemUIPool;
    std::unique_ptr<ObjectPool> categoryItemUIPool;
    std::unique_ptr<ObjectPool> levelItemUIPool;
    PackInfo* selectedPackInfo = nullptr;
    CategoryInfo* selectedCategoryInfo = nullptr;
    // Top layer of the page background, made on the first change of picture.
    engine::Image* backgroundCopy = nullptr;
    std::vector<std::string> categoryNames;

    UIController();
    ~UIController() override;

    void UpdateUI() override;
    void OnNewLevelStarted() override;
    // Bound to the main menu's play button.
    void OnMainScreenPlayClicked();
    void UpdatePlayerSelectingHint() override;

    // The category's themed picture (resource path); recolours the pack like the game's lookup.
    std::string find_Background(PackInfo& selectedPack, const CategoryInfo& selectedCategory);
    // Cross-fades the page background to the picture; nothing happens when it already shows.
    void SetBackground(const std::string& picture);

    void Start() override;
    void OnDestroy() override;

private:
    void UpdatePackListItems();
    void UpdateLevelListItems();
    LevelData* GetNextLevelData();
    void OnCategorySelected(PackInfo& pack, int categoryIndex);
    void OnLevelSelected(int index);
    void OnScreenShowing(const std::string& screenId);
    void OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId);
    void PlayTopBarAnimation(UIAnimation& animation);
    void FadeTopBarPart(engine::Element* part, float from, float to);
    void SelectCurrentLevel();
    void WriteTopBarLevel();
    static void PlaySound(const std::string& soundName);

    uint64_t switchingSubscription_ = 0;
    uint64_t showingSubscription_ = 0;
};

}  // namespace Lexilink
