// Small helpers the scene builders share: placing elements, pictures, labels and buttons.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Element.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class Scene;
}  // namespace engine

namespace Lexilink::SceneKit {

// The game's palette.
inline constexpr engine::Color kInk{0.16f, 0.18f, 0.32f, 1.0f};
inline constexpr engine::Color kDim{0.02f, 0.03f, 0.10f, 0.62f};
inline constexpr const char* kFont = "NotoSans-Bold";

// The interface root of a scene: a canvas designed for a 1080 × 1920 portrait screen.
engine::Element& CanvasRoot(engine::Scene& scene, const std::string& name = "Canvas");

// Anchors the element at one point of its parent (0..1 each way) with a size and an offset.
engine::Element& Place(engine::Element& element, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
// A child stretched over its parent, optionally inset on every side.
engine::Element& Fill(engine::Element& parent, const std::string& name, float inset = 0);
engine::Element& Child(engine::Element& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                       engine::Vec2 size);

// A child stretched over its parent with its edges inset by the given distances, so it grows
// with the parent (a taller screen gives it the extra height).
engine::Element& Band(engine::Element& parent, const std::string& name, float left, float right, float top,
                      float bottom);

// Every rounded picture that an image of the tree stretches to its box is drawn sliced, so its
// corners keep their shape at every size; run once a builder has made its tree.
void SliceStretchedRoundedPictures(engine::Element& root);

engine::Image& Picture(engine::Element& element, const std::string& resourcePath,
                       engine::Color tint = engine::Color::White());
engine::Image& Tint(engine::Element& element, engine::Color color);

// The page picture behind everything: covers the whole screen at any shape, keeping its own
// shape, and takes no taps.
engine::Image& PageBackground(engine::Element& canvas, const std::string& resourcePath);

// A label filling its element.
engine::Text& Label(engine::Element& element, const std::string& text, float size,
                    engine::Color color = engine::Color::White(),
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A picture that can be pressed.
engine::Button& PictureButton(engine::Element& parent, const std::string& name, const std::string& picture,
                              engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                              std::function<void()> onClick = nullptr);

// Makes the button an offer of a rewarded video: while no video can be shown it is dimmed, takes
// no taps and shows a notice in place of the given parts (its caption, its icons).
void OfferVideo(engine::Element& button, std::initializer_list<engine::Element*> hideWhileUnavailable,
                float noticeSize = 40);

}  // namespace Lexilink::SceneKit
