// The treasure chest of the level-complete popup: it grows, its lid flies open, a coin rises
// out and the collect buttons appear; reverseAll puts everything back at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Element;
class Image;
}  // namespace engine

namespace Lexilink {

class ChestAnimation : public engine::ComponentBase<ChestAnimation> {
public:
    engine::Image* box_Top = nullptr;
    engine::Image* box_Bot = nullptr;
    engine::Element* chest_Obj = nullptr;
    engine::Element* box_Top_Obj = nullptr;
    engine::Element* coin_Main = nullptr;
    engine::Element* nextButton = nullptr;
    engine::Element* collectButton = nullptr;
    engine::Element* collectButtonx2 = nullptr;
    // The popup's own video button: the chest's video button takes its place while it shows, so
    // the popup never offers the same video twice.
    engine::Element* videoButton = nullptr;
    engine::Element* progress_Bar_Bg = nullptr;
    engine::Element* progress_Bar_ = nullptr;
    engine::Element* progress_Bar_Text = nullptr;

    void run_chestAnim();
    void reverseAll();

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine chestAnim();

    engine::RoutineHandle running_;
};

// Tween helpers shared by the reward animations: each starts at once from the current value.
namespace Tween {
void MoveTo(engine::Element& element, engine::Vec2 to, float duration);
void ScaleTo(engine::Element& element, float to, float duration);
void RotateTo(engine::Element& element, float degrees, float duration);
void FadeTo(engine::Image& image, engine::Color to, float duration);
}  // namespace Tween

}  // namespace Lexilink
