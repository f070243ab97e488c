#include "ui/ScreenController.h"

namespace Lexilink {

void ScreenController::Home() {}
void ScreenController::Back() {}

}  // namespace Lexilink
