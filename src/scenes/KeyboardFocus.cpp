#include "scenes/KeyboardFocus.h"

#include "engine/core/Element.h"
#include "engine/ui/FocusNavigator.h"

namespace Lexilink {

void AddKeyboardFocus(engine::Element& canvas) {
    auto& navigator = canvas.AddComponent<engine::FocusNavigator>();
    // A popup's way out before a screen's: while a popup shows, the screen behind takes no taps
    // anyway, so only its own buttons are reachable.
    navigator.escapeButtons = {"TestAd_Close",          "CloseButton", "DailyBonusCloseButton", "ReviewCloseButton",
                               "StatisticsCloseButton", "LaterButton", "DailyPuzzleBackButton", "BackButton"};
}

}  // namespace Lexilink
