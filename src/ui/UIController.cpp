/*
 * Fills the menu lists from the game controller's packs and progress, and turns a pick into a
 * running level and a change of screen. Choosing a category stores the selected pack and category,
 * which the level list, the top bar captions and the background then read. Handlers update that
 * selection or start the level before they ask for the new screen, because the screen events write
 * the captions from it. List rows come from pools that Start creates, and a refresh returns the
 * rows in use and sets them up again.
 */
#include "ui/UIController.h"

#include "board/ObjectPool.h"
#include "core/GameController.h"
#include "core/LevelSaveData.h"
#include "core/PackInfo.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/Audio_DontDestroy.h"
#include "features/DailyPuzzleManager.h"
#include "ui/CategoryBackgrounds.h"
#include "ui/CategoryItemUI.h"
#include "ui/LanguageController.h"
#include "ui/LevelCaptions.h"
#include "ui/LevelItemUI.h"
#include "ui/PackItemUI.h"
#include "ui/ScreenController.h"

namespace Lexilink {

namespace {

std::string CurrentLanguage() {
    const LanguageController* language = LanguageController::Instance();
    return language ? language->Language : std::string();
}

}  // namespace

// Defined here because the header only forward-declares ObjectPool, and the unique_ptr members
// need the complete type to destroy it.
UIController::UIController() = default;
UIController::~UIController() = default;

void UIController::PlaySound(const std::string& soundName) {
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->Play(soundName);
}

void UIController::Start() {
    engine::Element& self = element();
    // The pools must exist before UpdateUI below, as the list refreshes return early without them.
    // A template left unset in the scene gives no pool, and the list that needs it stays unfilled.
    if (packItemUITemplate)
        packItemUIPool = std::make_unique<ObjectPool>(packItemUITemplate->element(), 1,
                                                      &ObjectPool::CreatePoolContainer(self, "pack_item_pool_container"));
    if (categoryItemUI)
        categoryItemUIPool = std::make_unique<ObjectPool>(
            categoryItemUI->element(), 1, &ObjectPool::CreatePoolContainer(self, "category_item_pool_container"));
    if (levelItemUITemplate)
        levelItemUIPool = std::make_unique<ObjectPool>(
            levelItemUITemplate->element(), 1, &ObjectPool::CreatePoolContainer(self, "level_item_pool_container"));

    GameController* game = GameController::Instance();
    // Done before UpdateUI, so that the level list can be filled for the level in progress.
    if (game && game->CurrentActiveLevel()) SelectCurrentLevel();

    if (game && gamePointsText) gamePointsText->SetText(std::to_string(game->GamePoints));
    UpdateUI();
    if (game && playButton) playButton->SetActive(!game->LastLevelCompleted);

    if (ScreenController* screens = ScreenController::Instance()) {
        // The ids are kept because the handlers capture this, and OnDestroy has to unsubscribe
        // them before the component goes.
        showingSubscription_ =
            screens->OnShowingScreen.Subscribe([this](const std::string& id) { OnScreenShowing(id); });
        switchingSubscription_ = screens->OnSwitchingScreens.Subscribe(
            [this](const std::string& from, const std::string& to) { OnSwitchingScreens(from, to); });
    }

    const DailyPuzzleManager* daily = DailyPuzzleManager::Instance();
    // A daily puzzle skips the menu: its level starts at once, after the lists, the texts and the
    // subscriptions are set up.
    if (game && daily && daily->isDailyPuzzle) {
        game->StartLevel(game->NextPackIndex, game->NextCategoryIndex, game->NextLevelIndex);
        PlaySound("Level_Opening_Sound_");
    }
}

void UIController::OnDestroy() {
    // The screen controller may outlive this component by a frame while the scene goes.
    if (ScreenController* screens = ScreenController::Instance()) {
        screens->OnShowingScreen.Unsubscribe(showingSubscription_);
        screens->OnSwitchingScreens.Unsubscribe(switchingSubscription_);
    }
}

void UIController::SelectCurrentLevel() {
    const GameController* game = GameController::Instance();
    const ActiveLevel* level = game ? game->CurrentActiveLevel() : nullptr;
    // With no active level the earlier selection stands.
    if (!level) return;
    selectedPackInfo = level->packInfo;
    selectedCategoryInfo = level->categoryInfo;
}

void UIController::WriteTopBarLevel() {
    const GameController* game = GameController::Instance();
    const ActiveLevel* level = game ? game->CurrentActiveLevel() : nullptr;
    if (!topBarLevelText || !level || !level->levelData) return;
    // The caption is left unchanged when the language has no prefix.
    if (auto prefix = LevelCaptions::TopBarPrefix(CurrentLanguage()))
        topBarLevelText->SetText(*prefix + std::to_string(level->levelData->GameLevelNumber));
}

LevelData* UIController::GetNextLevelData() {
    GameController* game = GameController::Instance();
    if (!game) return nullptr;
    return game->GetLevelData(game->NextPackIndex, game->NextCategoryIndex, game->NextLevelIndex);
}

void UIController::UpdateUI() {
    const GameController* game = GameController::Instance();
    // Once the last level is completed there is no next one to name, so the caption is left alone.
    if (game && !game->LastLevelCompleted && playButtonText) {
        if (const LevelData* next = GetNextLevelData())
            if (auto caption = LevelCaptions::PlayButton(CurrentLanguage(), next->GameLevelNumber))
                playButtonText->SetText(*caption);
    }
    UpdatePackListItems();
    UpdateLevelListItems();
}

void UIController::UpdatePackListItems() {
    GameController* game = GameController::Instance();
    if (!game || !packItemUIPool || !categoryItemUIPool || !packListContainer) return;
    // Both pools are emptied before the first row is set up, because the rows share the category
    // pool and a later return would take items from rows already filled.
    packItemUIPool->ReturnAllObjectsToPool();
    categoryItemUIPool->ReturnAllObjectsToPool();

    const LanguageController* language = LanguageController::Instance();
    const bool lockingDisabled = game->DebugDisableLocking();
    std::vector<PackInfo>& packs = game->PackInfos();
    for (size_t i = 0; i < packs.size(); ++i) {
        PackItemUI* row = packItemUIPool->GetObject<PackItemUI>(*packListContainer);
        if (!row) {
            engine::Log::Error("[UIController] The pack row template has no PackItemUI");
            return;
        }
        const int index = static_cast<int>(i);
        // With NextPackIndex 2, packs 0 and 1 are completed, pack 2 is open and packs from 3 on
        // are locked. Once the last level is done, every pack counts as completed.
        const bool locked = !lockingDisabled && index > game->NextPackIndex;
        const bool completed = index < game->NextPackIndex || game->LastLevelCompleted;
        // The list of names may be shorter than the list of packs; packs past its end get an empty
        // name. The key passed below counts from one, so pack 0 gets "1.category".
        const std::string themeName =
            language && i < language->categoryNames.size() ? language->categoryNames[i] : std::string();
        row->Setup(packs[i], *categoryItemUIPool, locked, completed, std::to_string(i + 1) + ".category", themeName);
        row->OnCategorySelected = [this](PackInfo& pack, int categoryIndex) { OnCategorySelected(pack, categoryIndex); };
    }
}

void UIController::UpdateLevelListItems() {
    if (!levelItemUIPool) return;
    // Rows go back before the selection is checked, so with nothing selected the list ends up
    // empty instead of showing the previous category.
    levelItemUIPool->ReturnAllObjectsToPool();
    if (!selectedPackInfo || !selectedCategoryInfo || !levelListContainer) return;
    GameController* game = GameController::Instance();
    if (!game) return;

    const bool lockingDisabled = game->DebugDisableLocking();
    std::vector<LevelData>& levels = selectedCategoryInfo->LevelDatas;
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelData& level = levels[i];
        if (!level.isLoaded()) level.ParseLevelFile();
        const LevelSaveData* record = game->GetLevelSaveData(level.Id());
        LevelItemUI* row = levelItemUIPool->GetObject<LevelItemUI>(*levelListContainer);
        if (!row) {
            engine::Log::Error("[UIController] The level row template has no LevelItemUI");
            return;
        }
        const bool locked = !lockingDisabled && level.PackIndex >= game->NextPackIndex &&
                            level.CategoryIndex >= game->NextCategoryIndex &&
                            static_cast<int>(i) > game->NextLevelIndex;
        // A level without a save record counts as not completed.
        const bool completed = record && record->completed;
        row->Setup(level, selectedPackInfo->color, locked, completed);
        row->Index = static_cast<int>(i);
        row->OnListItemClicked = [this](int index, const std::any&) { OnLevelSelected(index); };
    }
}

void UIController::OnCategorySelected(PackInfo& pack, int categoryIndex) {
    if (categoryIndex < 0 || categoryIndex >= static_cast<int>(pack.categoryInfos.size())) return;
    selectedPackInfo = &pack;
    // This points at an element inside the pack's own list, so that list must not be resized while
    // the category is selected.
    selectedCategoryInfo = &pack.categoryInfos[static_cast<size_t>(categoryIndex)];
    SetBackground(find_Background(*selectedPackInfo, *selectedCategoryInfo));
    // The rows are rebuilt before the screen is shown, so it does not come up with the previous
    // category's levels.
    UpdateLevelListItems();
    if (ScreenController* screens = ScreenController::Instance()) screens->Show(ScreenController::LevelScreenId);
}

void UIController::OnLevelSelected(int index) {
    GameController* game = GameController::Instance();
    if (!game || !selectedPackInfo || !selectedCategoryInfo) return;
    // The level has to start first: showing the game screen makes OnSwitchingScreens write the top
    // bar from the active level.
    game->StartLevel(*selectedPackInfo, *selectedCategoryInfo, index);
    if (ScreenController* screens = ScreenController::Instance()) screens->Show(ScreenController::GameScreenId);
}

void UIController::OnMainScreenPlayClicked() {
    GameController* game = GameController::Instance();
    if (!game) return;
    game->StartLevel(game->NextPackIndex, game->NextCategoryIndex, game->NextLevelIndex);
    PlaySound("Level_Opening_Sound_");
    if (ScreenController* screens = ScreenController::Instance()) screens->Show(ScreenController::GameScreenId);
}

// The selection is refreshed first, since the background and the level list are both taken from
// it. This also covers levels started by index, where no category was picked.
void UIController::OnNewLevelStarted() {
    SelectCurrentLevel();
    WriteTopBarLevel();
    if (selectedPackInfo && selectedCategoryInfo)
        SetBackground(find_Background(*selectedPackInfo, *selectedCategoryInfo));
    UpdateUI();
}

void UIController::UpdatePlayerSelectingHint() {
    const GameController* game = GameController::Instance();
    const bool selecting = game && game->PlayerSelectingHint;
    if (hintSelectIcon) hintSelectIcon->SetColor(selecting ? hintSelectIconActiveColor : hintSelectIconNormalColor);
    if (hintSelectOverlay) hintSelectOverlay->SetActive(selecting);
    if (hintSelectInstruction) hintSelectInstruction->SetActive(selecting);
}

// Returning to the main screen rereads the points and the play button state, which may have
// changed in play since Start set them.
void UIController::OnScreenShowing(const std::string& screenId) {
    if (screenId != ScreenController::MainScreenId) return;
    SetBackground(mainBackgroundSprite);
    const GameController* game = GameController::Instance();
    if (!game) return;
    if (gamePointsText) gamePointsText->SetText(std::to_string(game->GamePoints));
    if (playButton) playButton->SetActive(!game->LastLevelCompleted);
}

void UIController::PlayTopBarAnimation(UIAnimation& animation) {
    animation.style = UIAnimation::Style::EaseOut;
    animation.startOnFirstFrame = true;
    animation.Play();
}

void UIController::FadeTopBarPart(engine::Element* part, float from, float to) {
    if (part) PlayTopBarAnimation(UIAnimation::Alpha(*part, from, to, topBarAnimDuration));
}

void UIController::OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId) {
    const std::string main = ScreenController::MainScreenId;
    const std::string level = ScreenController::LevelScreenId;
    const std::string gameId = ScreenController::GameScreenId;

    // A move that neither starts nor ends at the main screen leaves the bar's opacity alone.
    if (toScreenId == main)
        FadeTopBarPart(topBar, 1, 0);
    else if (fromScreenId == main)
        FadeTopBarPart(topBar, 0, 1);

    engine::Element* packText = topBarPackText ? &topBarPackText->element() : nullptr;
    engine::Element* categoryText = topBarCategoryText ? &topBarCategoryText->element() : nullptr;
    if (toScreenId == level) {
        // The texts are written before the fade in. On leaving they stay in place, so the old
        // names remain readable while they fade out.
        if (topBarPackText && selectedPackInfo) topBarPackText->SetText(selectedPackInfo->packName);
        if (topBarCategoryText && selectedCategoryInfo) topBarCategoryText->SetText(selectedCategoryInfo->displayName);
        FadeTopBarPart(packText, 0, 1);
        FadeTopBarPart(categoryText, 0, 1);
    } else if (fromScreenId == level) {
        FadeTopBarPart(packText, 1, 0);
        FadeTopBarPart(categoryText, 1, 0);
    }

    engine::Element* levelText = topBarLevelText ? &topBarLevelText->element() : nullptr;
    if (toScreenId == gameId) {
        WriteTopBarLevel();
        FadeTopBarPart(levelText, 0, 1);
    } else if (fromScreenId == gameId) {
        FadeTopBarPart(levelText, 1, 0);
    }
}

std::string UIController::find_Background(PackInfo& selectedPack, const CategoryInfo& selectedCategory) {
    return CategoryBackgrounds::Apply(selectedPack, selectedCategory);
}

void UIController::SetBackground(const std::string& picture) {
    if (!backgroundImage) return;
    // Two layers make the fade: the picture already shown stays on backgroundImage while the new
    // one fades in on the copy above it. Going from A to B creates the copy with B over A; going
    // on to C first moves B down to backgroundImage, then fades C in over it.
    engine::Image* visible = backgroundCopy ? backgroundCopy : backgroundImage;
    // The top layer decides what counts as showing, even while its fade is still running, so a
    // repeated request does not restart the fade.
    if (visible->picturePath() == picture) return;
    if (!backgroundCopy) {
        engine::Element& copy = backgroundImage->element().CreateChild("backgroundCopy");
        copy.StretchToParent();
        backgroundCopy = &copy.AddComponent<engine::Image>();
        backgroundCopy->SetType(backgroundImage->type());
        backgroundCopy->SetPreserveAspect(backgroundImage->preserveAspect());
        // The copy is stretched over the whole background, so it must not take taps itself.
        backgroundCopy->SetRaycastTarget(false);
    } else {
        backgroundImage->SetPicture(backgroundCopy->picturePath());
    }
    backgroundCopy->SetPicture(picture);
    UIAnimation& fade = UIAnimation::Color(*backgroundCopy, engine::Color(1, 1, 1, 0), engine::Color::White(),
                                           backgroundFadeDuration);
    fade.startOnFirstFrame = true;
    fade.Play();
}

}  // namespace Lexilink
