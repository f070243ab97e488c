// Pictures made in code for a finished look without shipped art: rounded rectangles, circles,
// rings, soft shadows and gradients. Shapes are white (tinted by the image colour) and
// anti-aliased; rounded shapes come with slice borders so one picture serves every size.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

class PictureLibrary;

namespace ProceduralPictures {

// A rounded rectangle of the given size and corner radius (pixels); borders = radius.
std::shared_ptr<Picture> RoundedRect(int width, int height, float radius, Color fill = Color::White());
// A rounded rectangle outline of the given line thickness.
std::shared_ptr<Picture> RoundedOutline(int width, int height, float radius, float thickness);
// A filled disc.
std::shared_ptr<Picture> Circle(int diameter, Color fill = Color::White());
// A ring (disc outline) of the given thickness.
std::shared_ptr<Picture> Ring(int diameter, float thickness);
// A blurred rounded rectangle for drop shadows: opaque inside, fading out over `blur` pixels.
std::shared_ptr<Picture> SoftShadow(int width, int height, float radius, float blur);
// A vertical gradient from top to bottom.
std::shared_ptr<Picture> VerticalGradient(int width, int height, Color top, Color bottom);

// Registers the standard shapes under "Generated/…" paths:
//   "Generated/RoundedSquare" (64×64, radius 16, sliced), "Generated/Pill" (128×64, sliced),
//   "Generated/Circle" (256), "Generated/Ring" (256), "Generated/Shadow" (96×96, sliced),
//   "Generated/RoundedOutline" (64×64, sliced), "Generated/GradientFade" (white → clear),
//   "Generated/White" (4×4 white).
void RegisterStandard(PictureLibrary& library);

}  // namespace ProceduralPictures
}  // namespace engine
