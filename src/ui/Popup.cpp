/*
 * Shows and hides a popup with a fade, keeping isShowing so that repeated calls do not restart it.
 * Show activates the element, starts the fade and then lets the subclass fill its views; Hide
 * reports to the callback and then fades out.
 */
#include "ui/Popup.h"

#include "board/UIAnimation.h"
#include "engine/core/Element.h"

namespace Lexilink {

void Popup::Show(std::optional<PopupData> inData, PopupClosed closed) {
    callback = std::move(closed);
    if (isShowing) return;
    isShowing = true;
    element().SetActive(true);
    UIAnimation& fade = UIAnimation::Alpha(element(), 0.0f, 1.0f, fadeAnimationDuration);
    // A fade-out still running must not deactivate the popup that is showing again.
    fade.OnAnimationFinished = nullptr;
    fade.startOnFirstFrame = true;
    fade.Play();
    OnShowing(inData);
}

void Popup::Hide(bool cancelled) {
    // Happens even when the popup is not showing, as that check comes only in the overload called
    // next.
    if (coinFrame) coinFrame->SetActive(true);
    Hide(cancelled, std::nullopt);
}

void Popup::Hide_(bool cancelled) {
    if (quickVideo_PopUp) quickVideo_PopUp->SetActive(true);
    if (coinFrame) coinFrame->SetActive(true);
    Hide(cancelled, std::nullopt);
}

void Popup::Hide(bool cancelled, std::optional<PopupData> outData) {
    if (!isShowing) return;
    // Cleared before the handler runs, so a Hide called from inside it returns at once instead of
    // reporting twice.
    isShowing = false;
    if (callback) {
        // The handler may show this popup again, which replaces callback while it runs.
        PopupClosed closed = callback;
        closed(cancelled, outData);
    }
    UIAnimation& fade = UIAnimation::Alpha(element(), 1.0f, 0.0f, fadeAnimationDuration);
    fade.startOnFirstFrame = true;
    fade.OnAnimationFinished = [](engine::Element& popup) { popup.SetActive(false); };
    fade.Play();
}

void Popup::OnCloned(const engine::CloneMap& map) {
    coinFrame = map.Remap(coinFrame);
    quickVideo_PopUp = map.Remap(quickVideo_PopUp);
}

}  // namespace Lexilink
