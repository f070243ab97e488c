/*
 * Fills a level row and shakes its lock when a locked row is tapped. Setup may run again on the
 * same row: its first run keeps the preview's own radius, font size and height, and later runs
 * start from those rather than from the previous level's. Start connects the tap area, which Setup
 * activates only on locked rows, to ShakeLock.
 */
#include "ui/LevelItemUI.h"

#include <cmath>

#include "board/UIAnimation.h"
#include "core/GameController.h"
#include "core/LevelData.h"
#include "engine/core/Element.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/LanguageController.h"
#include "ui/LevelCaptions.h"
#include "ui/LevelPreviewText.h"

namespace Lexilink {

namespace {

std::string CurrentLanguage() {
    const LanguageController* language = LanguageController::Instance();
    return language ? language->Language : std::string();
}

}  // namespace

void LevelItemUI::Setup(const LevelData& levelData, engine::Color packColor, bool isLocked, bool isCompleted) {
    // Must come before the preview is changed below; read later, these would be the values of
    // whichever level the row showed last.
    if (!initialized && levelPreview) {
        defaultRadius = levelPreview->radius;
        defaultFontSize = static_cast<int>(std::lround(levelPreview->fontSize()));
        defaultYPos = levelPreview->element().anchoredPosition().y;
        initialized = true;
    }

    if (lockedIndicator) lockedIndicator->SetActive(isLocked);
    if (lockedTapArea) lockedTapArea->SetActive(isLocked);
    if (levelPreview) levelPreview->element().SetActive(!isLocked);
    if (engine::Button* button = UIButton()) button->SetInteractable(!isLocked);

    // Without a caption for the language, the row keeps the text it already had.
    if (displayNameText)
        if (auto caption = LevelCaptions::LevelRow(CurrentLanguage(), levelData.GameLevelNumber))
            displayNameText->SetText(*caption);

    if (levelPreview) {
        levelPreview->SetText(levelData.Letters());
        const int letterCount = levelData.LetterCount();
        const LevelPreviewSetting* setting = nullptr;
        for (const LevelPreviewSetting& candidate : letterPreviewSettings)
            if (candidate.letterCount == letterCount) {
                setting = &candidate;
                break;
            }
        // A letter count with no setting gets the defaults written back. With settings for 3 and 5
        // letters, a row going from a 5-letter to a 4-letter level would otherwise keep the
        // 5-letter look.
        levelPreview->SetRadius(setting ? setting->radius : defaultRadius);
        levelPreview->SetFontSize(static_cast<float>(setting ? setting->fontSize : defaultFontSize));
        engine::Element& preview = levelPreview->element();
        preview.SetAnchoredPosition({preview.anchoredPosition().x, setting ? setting->yPos : defaultYPos});
    }

    for (engine::Graphic* graphic : coloredGraphics)
        if (graphic) graphic->SetColor(packColor);

    const GameController* game = GameController::Instance();
    const bool lockingDisabled = game && game->DebugDisableLocking();
    // Only an unlocked, unfinished level is animated, and none is while locking is disabled.
    if (!isLocked && !isCompleted && !lockingDisabled) {
        UIAnimation::PlayAllById(element(), currentLevelAnimationId);
    } else {
        UIAnimation::StopAllById(element(), currentLevelAnimationId);
        // Stopping may leave the row at a size midway through the animation, so the scale is put
        // back.
        element().SetLocalScale(1.0f);
    }
}

void LevelItemUI::Start() {
    ClickableListItem::Start();
    if (lockedTapArea)
        if (auto* button = lockedTapArea->GetComponent<engine::Button>()) button->onClick.AddListener([this] { ShakeLock(); });
}

void LevelItemUI::ShakeLock() {
    if (!lockedIndicator) return;
    // A tap during a shake starts again from the rest place rather than from where it swung to.
    if (!lockRest_) lockRest_ = lockedIndicator->anchoredPosition();
    // The rest place is read once, on the first shake, and each later shake starts from it.
    lockedIndicator->SetAnchoredPosition(*lockRest_);
    engine::tween::ShakeOptions options;
    options.strength = 14;
    options.vibrato = 24;
    engine::tween::ShakePosition(*lockedIndicator, 0.4f, options);
}

void LevelItemUI::OnCloned(const engine::CloneMap& map) {
    ClickableListItem::OnCloned(map);
    // Each pointer must lead to the copy's own elements, or setting up the copy would change the
    // row it was cloned from.
    lockedTapArea = map.Remap(lockedTapArea);
    displayNameText = map.Remap(displayNameText);
    lockedIndicator = map.Remap(lockedIndicator);
    levelPreview = map.Remap(levelPreview);
    for (auto*& graphic : coloredGraphics) graphic = map.Remap(graphic);
}

}  // namespace Lexilink
