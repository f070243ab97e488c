// One letter on the wheel: its label and the round indicator shown behind it while selected.
#pragma once

#include "board/UIComponent.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace Lexilink {

class LetterUI : public engine::ComponentBase<LetterUI, UIComponent> {
public:
    engine::Text* letterText = nullptr;
    engine::Image* selectedIndicator = nullptr;

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
