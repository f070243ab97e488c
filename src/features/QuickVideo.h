// The offer of coins for watching a rewarded video.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Element;
}

namespace Lexilink {

class QuickVideo : public engine::ComponentBase<QuickVideo> {
public:
    engine::Element* thisObj = nullptr;  // the offer popup; set in the scene

    void open();
    void watchAVideo();
    void watch_Video_(bool result);
    void exit();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
