// A button that switches screens: forward to a screen by id, or back.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Element;
}

namespace Lexilink {

class ScreenButton : public engine::ComponentBase<ScreenButton> {
public:
    std::string screenIdToShow;
    bool isBackButton = false;
    engine::Element* bg = nullptr;  // kept for the scene; the code does not use it

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    // What a click does; public so the driver and tests can press it without a pointer.
    void OnClick();
};

}  // namespace Lexilink
