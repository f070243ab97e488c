// A frame drawn alike by every renderer for comparing them: each kind of command the game's
// frames hold (a background stretched to the screen, copies at their size, tinted and faded
// panels in nine slices, glyph-like text, translucent fills, turned quads, coloured meshes, a
// selection line, clipped rows, mirrored and off-screen copies), laid out for any screen size.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine::sample {

struct SampleFrame {
    DrawList list;
    // The pictures the list draws, kept alive with it.
    std::vector<std::shared_ptr<const Picture>> pictures;
};

void BuildSampleFrame(SampleFrame& frame, int width, int height);

// The clear colour the frame is drawn on.
Color SampleClearColor();

}  // namespace engine::sample
