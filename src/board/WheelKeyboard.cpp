/*
 * Turns key presses into actions on the letter wheel, listening through the current pointer router
 * while the component is enabled. OnKey first asks Reachable whether the wheel could be tapped,
 * then passes the key on and returns whether it was used. Escape falls through to PressBackButton
 * when the wheel had no selection to cancel, and that puts each named button to the same test.
 */
#include "board/WheelKeyboard.h"

#include "board/LetterWheel.h"
#include "engine/core/Element.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"

namespace Lexilink {

void WheelKeyboard::OnEnable() {
    if (engine::PointerRouter* router = engine::PointerRouter::Current()) router->ListenToKeys(*this);
}

void WheelKeyboard::OnDisable() {
    if (engine::PointerRouter* router = engine::PointerRouter::Current()) router->StopListeningToKeys(*this);
}

// A further pointer into the cloned tree needs its own line here.
void WheelKeyboard::OnCloned(const engine::CloneMap& map) {
    wheel = map.Remap(wheel);
    screen = map.Remap(screen);
}

bool WheelKeyboard::PressBackButton() {
    if (!screen) return false;
    for (const std::string& name : backButtonNames) {
        engine::Element* back = screen->Find(name);
        // A missing or covered button does not end the search; the next name is tried.
        if (!back || !Reachable(*back)) continue;
        if (auto* button = back->GetComponent<engine::Button>()) {
            button->Click();
            return true;
        }
    }
    return false;
}

bool WheelKeyboard::Reachable(const engine::Element& element) {
    engine::PointerRouter* router = engine::PointerRouter::Current();
    engine::Canvas* canvas = engine::Canvas::Of(element);
    if (!router || !canvas || !element.activeInHierarchy()) return false;
    engine::Vec2 corners[4];
    element.GetWorldCorners(corners);
    const engine::Vec2 centre = canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f);
    // The hit may be a child, such as a label on a button, so the walk up through the parents
    // counts it for the element.
    for (const engine::Element* target = router->TargetAt(centre); target; target = target->parent())
        if (target == &element) return true;
    return false;
}

bool WheelKeyboard::OnKey(const engine::KeyPress& key) {
    using Key = engine::KeyPress::Key;
    if (!wheel || !Reachable(wheel->element())) return false;
    switch (key.key) {
        case Key::Text: {
            // A layout or an input method may hand over several characters at once.
            bool selected = false;
            // |= tries every letter, where || would stop calling after the first one selected.
            for (const std::string& letter : engine::Locale::SplitLetters(key.text))
                selected |= wheel->SelectTypedLetter(wheelFormsOf ? wheelFormsOf(letter) : std::vector<std::string>{letter});
            return selected;
        }
        case Key::Backspace:
            return wheel->TakeBackLastLetter();
        case Key::Enter:
            return wheel->SubmitSelection();
        case Key::Space:
            wheel->Scramble();
            return true;
        case Key::Escape:
            return wheel->CancelSelection() || PressBackButton();
        default:
            return false;
    }
}

}  // namespace Lexilink
