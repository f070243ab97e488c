// The offer of coins for watching a rewarded video.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Element;
}

namespace Lexilink {

class QuickVideo : public engine::ComponentBase<QuickVideo> {
public:
    engine::Element* thisObj = nullptr;  // the offer popup; set in the scene
    // Whether a screen other than the main one is on show, where closing the offer brings the
    // banner back; set in the scene.
    std::function<bool()> awayFromMainScreen;

    void open();
    void watchAVideo();
    void watch_Video_(bool result);
    void exit();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
