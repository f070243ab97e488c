/*
 * Plays an endless demonstration in which each letter flies from the button to the cell of the
 * same index, rests there and is put back. running_ holds the one loop: opening stops an earlier
 * loop before starting another, so two never move the same letters. Closing stops the loop before
 * the reset, so no new flight starts on the cleared board.
 */
#include "features/MultiHint_popUp.h"

#include <algorithm>

#include "board/UIAnimation.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "features/ChestAnimation.h"

namespace Lexilink {

void MultiHint_popUp::open_popUp() {
    if (thisgObj) thisgObj->SetActive(true);
    StopRoutine(running_);
    running_ = StartRoutine(animation());
}

void MultiHint_popUp::close_popUp() {
    StopRoutine(running_);
    // An empty handle makes Running() report false after closing.
    running_ = {};
    ResetAll();
    if (thisgObj) thisgObj->SetActive(false);
}

void MultiHint_popUp::ResetAll() {
    const engine::Vec2 home = multiHint_obj ? multiHint_obj->anchoredPosition() : engine::Vec2{0, 0};
    for (engine::Image* cell : letter_gObj_List) {
        if (!cell) continue;
        // Running animations go first; one left alive would overwrite the values set below.
        UIAnimation::DestroyAllAnimations(cell->element());
        cell->SetPicture("letter button");
        cell->SetColor(engine::Color::White());
    }
    for (engine::Element* letter : letter_Text_List) {
        if (!letter) continue;
        UIAnimation::DestroyAllAnimations(*letter);
        // Letters wait upside down and turn upright during the flight.
        letter->SetLocalRotationZ(180);
        letter->SetAnchoredPosition(home);
        letter->SetActive(false);
    }
}

engine::Routine MultiHint_popUp::animation() {
    co_await engine::WaitForSeconds(1.5);
    while (true) {
        // The lists are paired by index, so entries beyond the shorter list are not animated.
        const size_t count = std::min(letter_gObj_List.size(), letter_Text_List.size());
        for (size_t i = 0; i < count; ++i) {
            engine::Image* cell = letter_gObj_List[i];
            engine::Element* letter = letter_Text_List[i];
            if (!cell || !letter) continue;
            cell->SetPicture("letter button white not transparent");
            Tween::FadeTo(*cell, kRevealedCell, 0.5f);
            letter->SetActive(true);
            Tween::RotateTo(*letter, 0, 0.5f);
            Tween::MoveTo(*letter, cell->element().anchoredPosition(), 0.5f);
        }
        // The wait counts from the start of the half-second tweens, so the finished board stands
        // for about 1.5 seconds. With the pause after the reset, one round takes 3.5 seconds.
        co_await engine::WaitForSeconds(2);
        ResetAll();
        co_await engine::WaitForSeconds(1.5);
    }
}

void MultiHint_popUp::OnCloned(const engine::CloneMap& map) {
    for (engine::Image*& cell : letter_gObj_List) cell = map.Remap(cell);
    for (engine::Element*& letter : letter_Text_List) letter = map.Remap(letter);
    multiHint_obj = map.Remap(multiHint_obj);
    thisgObj = map.Remap(thisgObj);
}

}  // namespace Lexilink
