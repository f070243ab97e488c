// The driver's game commands: the game's state, spelling a word on the wheel, the preference
// store, the wall clock and loading a scene. The list is in docs/driver.md.
#pragma once

#include <string>
#include <vector>

namespace Lexilink {

class Driver;

void RegisterGameCommands(Driver& driver);

// How a word is put on the wheel: a drag across its letters, typed in lower case and Enter, or
// its letters tapped one by one and the last one tapped again (tap-by-tap spelling must be on).
enum class WheelInput { Drag, Keys, Taps };
// The input named "drag", "keys" or "taps"; throws DriverError for another name.
WheelInput WheelInputNamed(const std::string& name);

// Spells the word on the wheel through the pointer router or the keys, and steps one
// frame. Answers what the game did with it, by WordOutcomeName ("correct", "extra",
// "extra_already_counted", "wrong", "already_found", "too_short", "level_finished"). Throws
// DriverError when no level is playing or the wheel cannot spell the word.
std::string SpellOnWheel(Driver& driver, const std::string& word, WheelInput input = WheelInput::Drag);

}  // namespace Lexilink
