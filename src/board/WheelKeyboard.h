// Plays the letter wheel from the keyboard: a typed letter selects the next free wheel letter
// that shows it (through the language's capitals and folding), Backspace takes the last one
// back, Enter submits, Escape cancels the selection or, with nothing selected, presses the
// screen's back button, and Space shuffles. Keys reach the wheel only while a tap on it would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Element;
}

namespace Lexilink {

class LetterWheel;

class WheelKeyboard : public engine::ComponentBase<WheelKeyboard> {
public:
    LetterWheel* wheel = nullptr;
    // Escape presses the first reachable back button of these names under `screen`.
    engine::Element* screen = nullptr;
    std::vector<std::string> backButtonNames;
    // The wheel letters a typed character stands for (the level's text rules); null: as typed.
    std::function<std::vector<std::string>(const std::string&)> wheelFormsOf;

    void OnEnable() override;
    void OnDisable() override;
    bool OnKey(const engine::KeyPress& key) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    // Whether a tap at the element's centre would reach it (no popup or screen over it).
    static bool Reachable(const engine::Element& element);
    bool PressBackButton();
};

}  // namespace Lexilink
