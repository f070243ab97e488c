// Keeps its element's label showing the same words as another label, so a second caption of a
// localised text (the pack button's "CATEGORIES") follows whatever the language writes into the
// first one.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Lexilink {

class SameTextAs : public engine::ComponentBase<SameTextAs> {
public:
    engine::Text* source = nullptr;

    void Start() override { Copy(); }
    // Texts are written at scene start and when the language changes; a frame compares them.
    void LateUpdate() override { Copy(); }
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Copy();
};

}  // namespace Lexilink
