/*
 * Hooks the element's button on Awake and turns a click into a call on the screen controller,
 * either Back or Show with the configured id. A forward click also updates the banner first.
 */
#include "ui/ScreenButton.h"

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "services/AdsController.h"
#include "ui/ScreenController.h"

namespace Lexilink {

void ScreenButton::Awake() {
    auto* button = element().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("[ScreenButton] No button on " + element().name());
        return;
    }
    button->onClick.AddListener([this] { OnClick(); });
}

void ScreenButton::OnCloned(const engine::CloneMap& map) { bg = map.Remap(bg); }

void ScreenButton::OnClick() {
    ScreenController* controller = ScreenController::Instance();
    // A back button ignores screenIdToShow and makes no banner call itself.
    if (isBackButton) {
        if (controller) controller->Back();
        return;
    }
    // Runs before the navigation, so the banner call made by the target screen's own Show comes
    // later.
    if (AdsController* ads = AdsController::Instance()) {
        if (screenIdToShow == ScreenController::PackScreenId || screenIdToShow == ScreenController::LevelScreenId)
            ads->hidebannerads();
        else
            ads->showBanners_DisableHide();
    }
    if (controller) controller->Show(screenIdToShow);
}

}  // namespace Lexilink
