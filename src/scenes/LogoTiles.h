// The game's name spelled in letter tiles, as on the start-up scene and the main menu.
#pragma once

namespace engine {
class Element;
}

namespace Lexilink {

// Fills the element with a row of tiles spelling LEXILINK, sized to its height.
void LogoTiles(engine::Element& area);

}  // namespace Lexilink
