// What every window back-end hands on alike: the app's pause when it leaves the screen, and a
// browser page's input events (queued as text lines by the web window's listeners) into the
// pointer router, the way the desktop window hands on SDL's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class PointerRouter;

// Pauses or resumes the app as a window leaving or regaining the screen: gestures under way end
// without a click, every sound pauses, and each component hears OnApplicationPause. Nothing
// happens when the app already is so.
void SetAppPaused(Engine& engine, PointerRouter* router, bool paused);

// One event as the page saw it, its position already in canvas pixels (the screen's pixels).
struct PageEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key };
    Kind kind = Kind::PointerMove;
    int pointerId = 0;  // 0 for the mouse, 1 + the touch's identifier for a finger
    Vec2 position;
    std::string key;  // KeyboardEvent.key: a key's name ("Enter", "ArrowLeft") or the character it types
    bool shift = false;
};

// Reads the page's queue, one event a line: "down", "move" or "up" with pointer id, x and y, or
// "key" with the key's value and 1 when Shift was held, the fields apart by tabs. A line of
// another shape is left out with a warning.
std::vector<PageEvent> ReadPageEvents(std::string_view lines);

// The game's name for a KeyboardEvent.key value, if it is one the game reads.
std::optional<KeyPress::Key> NamedPageKey(std::string_view key);

// Hands one event to the router. A key that types one character is text (to the field that asked
// for text, else a text key); Space is its own key except in a text field.
void DeliverPageEvent(PointerRouter& router, const PageEvent& event);

}  // namespace engine
