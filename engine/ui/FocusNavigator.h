// Menus and popups from the keyboard: a focus moves over the buttons a tap could reach now —
// Tab and Shift+Tab in reading order (top to bottom, each row left to right), the arrow keys to
// the nearest button that way — Enter presses the focused button and Escape the first reachable
// button of `escapeButtons`. A ring drawn around the focused button shows where the focus is;
// it appears with the first of those keys and goes with the next press of the pointer.
//
// It hears a key only when no other listener used it, so a wheel's letters, Enter and Escape
// come first. When the focused button goes (a look swapped for another, a popup over it), the
// button a tap at its place would reach takes the focus, so the ring stays where the eye is.
// Moving down or up past the last row in sight of a ScrollView scrolls the next row into view
// and focuses it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Element;

class FocusNavigator : public ComponentBase<FocusNavigator> {
public:
    // Names of the buttons Escape presses, the first reachable one in this order.
    std::vector<std::string> escapeButtons;
    Color ringColor{1.0f, 0.82f, 0.1f, 1.0f};
    Color ringEdgeColor{0.06f, 0.06f, 0.16f, 1.0f};  // dark edges keep the ring seen on light panels

    void OnEnable() override;
    void OnDisable() override;
    bool OnKey(const KeyPress& key) override;
    // Keeps the ring on the focused button as it moves, or hides it once no button is there.
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

    // The focused button's element while the ring shows, else nullptr (found again by a hit
    // test, so an element gone since the last frame is never handed out).
    Element* focused() const;
    // Every button a tap could reach now, over every loaded scene, in reading order.
    static std::vector<Button*> ReachableButtons();
    // The navigator of the active scene, or nullptr.
    static FocusNavigator* OfActiveScene();

private:
    struct Placed {
        Button* button = nullptr;
        Vec2 centre;      // screen pixels, y down
        Vec2 min, max;    // screen rectangle
    };
    static std::vector<Placed> PlacedButtons();
    // The button a tap at the last focus's place reaches, or nullptr.
    Button* ButtonAtFocus() const;
    void Move(const KeyPress& key);
    // When `from` is a row of a scroll view: `chosen` if it is a row of the same view, or else,
    // when rows remain out of sight that way (`down`: further down the list), the nearest of
    // them — scrolled wholly into view and placed; else null.
    std::optional<Placed> RevealNextRow(const Placed& from, const Placed* chosen, bool down, bool byTab);
    void Show(const Placed& placed);
    void Hide();
    void PlaceRing(Vec2 min, Vec2 max);
    Element& Ring();

    Element* focused_ = nullptr;  // compared, never followed, until a hit test finds it live
    Vec2 focusCentre_{};
    bool hasFocusPlace_ = false;
    bool shown_ = false;
    Element* ring_ = nullptr;
};

}  // namespace engine
