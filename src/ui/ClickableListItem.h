// A row of a list that reports clicks on its button with its index and the data it carries.
#pragma once

#include <any>
#include <functional>

#include "board/UIComponent.h"

namespace engine {
class Button;
class CloneMap;
}  // namespace engine

namespace Lexilink {

class ClickableListItem : public UIComponent {
public:
    using ClickHandler = std::function<void(int index, const std::any& data)>;

    engine::Button* uiButton = nullptr;
    int Index = 0;
    std::any Data;
    ClickHandler OnListItemClicked;

    // The button on the row's element, found on first use and kept.
    engine::Button* UIButton();

    // Hooks the row's button up to OnButtonClicked; a row without a button stays unclickable.
    void Start() override;
    void OnButtonClicked();
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
