// Holds a menu screen's parts in a column of the design's width centred on the screen, so on a
// wide screen (landscape, a desktop window) the buttons, lists and the back button stay
// together at a readable width instead of spreading to the far edges.
#pragma once

#include "engine/core/Component.h"

namespace Lexilink {

class ReadableColumn : public engine::ComponentBase<ReadableColumn> {
public:
    float width = 1080;  // canvas units; narrower screens give the column their whole width

    // Takes in its siblings once the scene's assembly has built them all.
    void Start() override;
    void LateUpdate() override;

private:
    void Fit();

    float fittedFor_ = -1;
};

}  // namespace Lexilink
