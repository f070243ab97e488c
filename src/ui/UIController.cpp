#include "ui/UIController.h"

namespace Lexilink {

void UIController::OnNewLevelStarted() {}
void UIController::UpdateUI() {}
void UIController::UpdatePlayerSelectingHint() {}

}  // namespace Lexilink
