// Base of every popup: fades in over the current screen, fades out when hidden, and tells the
// caller how it was closed.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "core/PopupData.h"
#include "engine/core/Component.h"
#include "features/PopupWindow.h"

namespace engine {
class Element;
}

namespace Lexilink {

class Popup : public engine::ComponentBase<Popup>, public PopupWindow {
public:
    using PopupClosed = PopupClosedHandler;

    // Set in the scene.
    float fadeAnimationDuration = 0.25f;
    engine::Element* coinFrame = nullptr;
    engine::Element* quickVideo_PopUp = nullptr;

    bool isInitialized = false;
    bool isShowing = false;
    PopupClosed callback;

    void Show() override { Show(std::nullopt, nullptr); }
    // The callback is replaced even when the popup is already showing.
    void Show(std::optional<PopupData> inData, PopupClosed closed);
    // For close buttons: re-activates the coin frame first.
    void Hide(bool cancelled) override;
    bool showing() const override { return isShowing; }
    // For close buttons: re-activates the quick-video panel and the coin frame first.
    void Hide_(bool cancelled);
    void Hide(bool cancelled, std::optional<PopupData> outData);

    // Fills the popup's views from the data it was shown with.
    virtual void OnShowing(const std::optional<PopupData>& inData) { (void)inData; }

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
