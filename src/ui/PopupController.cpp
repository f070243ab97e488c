#include "ui/PopupController.h"

#include "engine/core/Log.h"

namespace Lexilink {

void PopupController::Show(const std::string& id) { Show(id, {}, nullptr); }

void PopupController::Show(const std::string& id, PopupData inData, PopupClosedHandler onClosed) {
    (void)inData;
    (void)onClosed;
    engine::Log::Info("[PopupController] Showing popup " + id);
}

}  // namespace Lexilink
