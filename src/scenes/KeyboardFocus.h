// Menus and popups from the keyboard in a scene: Tab / Shift+Tab / arrow keys move a focus
// ring over the buttons a tap could reach, Enter presses the focused one, Escape a popup's
// close button or a screen's back button.
#pragma once

namespace engine {
class Element;
}

namespace Lexilink {

// On the scene's canvas, built last so its ring draws over every panel.
void AddKeyboardFocus(engine::Element& canvas);

}  // namespace Lexilink
