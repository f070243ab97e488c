/*
 * Lays out eight tinted letters on a centred row of tiles, with neighbours tilted and shifted
 * opposite ways.
 */
#include "scenes/LogoTiles.h"

#include <algorithm>
#include <string>

#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "scenes/SceneKit.h"

namespace Lexilink {

void LogoTiles(engine::Element& area) {
    using namespace SceneKit;
    static constexpr const char* kLetters[] = {"L", "E", "X", "I", "L", "I", "N", "K"};
    static constexpr engine::Color kTints[] = {
        {0.98f, 0.42f, 0.36f, 1}, {1.0f, 0.66f, 0.22f, 1}, {0.98f, 0.82f, 0.22f, 1}, {0.45f, 0.80f, 0.36f, 1},
        {0.26f, 0.74f, 0.78f, 1}, {0.33f, 0.55f, 0.95f, 1}, {0.56f, 0.42f, 0.92f, 1}, {0.90f, 0.40f, 0.72f, 1},
    };
    const engine::Vec2 size = area.sizeDelta();
    // The smaller limit wins, so the row fits both ways: eight tiles span 7 * 1.06 + 1 = 8.42 tile
    // widths, within the 8.6 allowed. In an area of 860 by 200 the height allows 124 and the width
    // 100, so the tile is 100.
    const float tile = std::min(size.y * 0.62f, size.x / 8.6f);
    const float step = tile * 1.06f;
    for (int i = 0; i < 8; ++i) {
        // 3.5 is the middle of the indices 0 to 7; with a step of 106, x runs from -371 to 371.
        const float x = (i - 3.5f) * step;
        const float y = (i % 2 == 0 ? 0.06f : -0.06f) * tile;
        engine::Element& cell = Child(area, std::string("Tile") + kLetters[i], {0.5f, 0.5f}, {x, y}, {tile, tile});
        cell.SetLocalRotationZ(i % 2 == 0 ? 4.0f : -4.0f);
        // On screen from the first frame wherever the logo is: the tile's decoding need not wait for
        // the first draw list.
        Picture(cell, "letter button white not transparent").DecodeAhead();
        engine::Element& letter = Fill(cell, "Letter");
        Label(letter, kLetters[i], tile * 0.8f, kTints[i]);
    }
}

}  // namespace Lexilink
