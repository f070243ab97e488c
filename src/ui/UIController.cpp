#include "ui/UIController.h"

#include "board/UIAnimation.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "ui/CategoryBackgrounds.h"

namespace Lexilink {

void UIController::OnNewLevelStarted() {}
void UIController::UpdateUI() {}
void UIController::UpdatePlayerSelectingHint() {}

std::string UIController::find_Background(PackInfo& selectedPack, const CategoryInfo& selectedCategory) {
    return CategoryBackgrounds::Apply(selectedPack, selectedCategory);
}

void UIController::SetBackground(const std::string& picture) {
    if (!backgroundImage) return;
    engine::Image* visible = backgroundCopy ? backgroundCopy : backgroundImage;
    if (visible->picturePath() == picture) return;
    if (!backgroundCopy) {
        engine::Element& copy = backgroundImage->element().CreateChild("backgroundCopy");
        copy.StretchToParent();
        backgroundCopy = &copy.AddComponent<engine::Image>();
        backgroundCopy->SetType(backgroundImage->type());
        backgroundCopy->SetPreserveAspect(backgroundImage->preserveAspect());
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
