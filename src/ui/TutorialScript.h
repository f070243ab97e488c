// The first-level tip popup: points at the hint button, then at the first-day gift.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Element;
class Image;
class Text;
}  // namespace engine

namespace Lexilink {

class TutorialScript : public engine::ComponentBase<TutorialScript> {
public:
    // Set in the scene.
    engine::Text* description = nullptr;
    engine::Text* button_Text = nullptr;
    engine::Text* part2_Text1 = nullptr;
    engine::Text* part2_Text2 = nullptr;
    engine::Text* part2_Text3 = nullptr;
    engine::Image* transparentImage = nullptr;
    engine::Element* popUp = nullptr;
    engine::Element* tutorial_Obj = nullptr;
    engine::Element* part1_gObj = nullptr;
    engine::Element* part2_gObj = nullptr;

    void Start() override;
    // Pays the tutorial reward and closes the tip.
    void close();
    // From the hint tip to the gift tip.
    void close2();
    void Open_();

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine OpenAfterDelay();
};

}  // namespace Lexilink
