/*
 * Turns a tap on the row's button into a call of OnListItemClicked. Index, Data and the handler
 * are read at the tap, so they may be set or replaced after Start has added the listener.
 */
#include "ui/ClickableListItem.h"

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace Lexilink {

engine::Button* ClickableListItem::UIButton() {
    // A failed search is not remembered, so a button added later is still found by the next call.
    if (!uiButton && attached()) uiButton = element().GetComponent<engine::Button>();
    return uiButton;
}

void ClickableListItem::Start() {
    engine::Button* button = UIButton();
    if (!button) {
        engine::Log::Error("[ClickableListItem] No button on list item " + element().name());
        return;
    }
    button->onClick.AddListener([this] { OnButtonClicked(); });
}

void ClickableListItem::OnButtonClicked() {
    if (!OnListItemClicked) {
        engine::Log::Warning("[ClickableListItem] OnListItemClicked has not been set on object " + element().name());
        return;
    }
    OnListItemClicked(Index, Data);
}

void ClickableListItem::OnCloned(const engine::CloneMap& map) { uiButton = map.Remap(uiButton); }

}  // namespace Lexilink
