/*
 * Finds popups by id in popupInfos and shows them, logging an error for an id that yields none.
 */
#include "ui/PopupController.h"

#include "engine/core/Log.h"
#include "features/Audio_DontDestroy.h"

namespace Lexilink {
namespace {

Popup* LogMissing(const std::string& id) {
    engine::Log::Error("[PopupController] Popup with id " + id + " does not exist");
    return nullptr;
}

}  // namespace

void PopupController::Show(const std::string& id) {
    // Only this overload clicks, and it does so before the lookup, so an unknown id is heard too.
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->Play("Click_Sound_");
    if (Popup* popup = GetPopupById(id))
        popup->Show(std::nullopt, nullptr);
    else
        LogMissing(id);
}

void PopupController::Show(const std::string& id, PopupData inData) { Show(id, std::move(inData), nullptr); }

void PopupController::Show(const std::string& id, PopupData inData, PopupClosedHandler onClosed) {
    if (Popup* popup = GetPopupById(id))
        popup->Show(std::move(inData), std::move(onClosed));
    else
        LogMissing(id);
}

Popup* PopupController::GetPopupById(const std::string& id) const {
    // The first entry with the id wins, and one whose popup is null is reported as missing by the
    // callers above.
    for (const PopupInfo& info : popupInfos)
        if (info.popupId == id) return info.popup;
    return nullptr;
}

}  // namespace Lexilink
