// The popup that explains the multi-hint: letters fly from a multi-hint button onto the cells of
// a small board, again and again while the popup is open. The cells, the letters and the button
// share one parent, so their positions compare directly.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Element;
class Image;
}  // namespace engine

namespace Lexilink {

class MultiHint_popUp : public engine::ComponentBase<MultiHint_popUp> {
public:
    static constexpr engine::Color kRevealedCell{229 / 255.0f, 78 / 255.0f, 136 / 255.0f, 1};

    // ---- Set in the scene ----
    std::vector<engine::Image*> letter_gObj_List;    // the cells of the demonstration board
    std::vector<engine::Element*> letter_Text_List;  // one flying letter per cell, same order
    engine::Element* multiHint_obj = nullptr;
    engine::Element* thisgObj = nullptr;

    void open_popUp();
    void close_popUp();
    bool Running() const { return static_cast<bool>(running_); }

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine animation();
    // Every cell blank and every letter hidden back on the button.
    void ResetAll();

    engine::RoutineHandle running_;
};

}  // namespace Lexilink
