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

namespace Lexilink {
class ScrollList;
}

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

// A picture shown whole inside its element, keeping its own shape.
engine::Image& Picture(engine::Element& element, const std::string& resourcePath,
                       engine::Color tint = engine::Color::White());
// A picture stretched to its element's box.
engine::Image& StretchedPicture(engine::Element& element, const std::string& resourcePath,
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

// A button whose picture stretches to its box.
engine::Button& WideButton(engine::Element& parent, const std::string& name, const std::string& picture,
                           engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                           std::function<void()> onClick = nullptr);

// A button's caption: a label over the button inset on every side and raised a little, as the
// button pictures' lower edge is their shadow.
engine::Text& Caption(engine::Element& button, const std::string& text, float size, float inset = 16,
                      float lift = 8);
engine::Text& Caption(engine::Button& button, const std::string& text, float size, float inset = 16, float lift = 8);

// Makes the element a button with this one click listener, in place of any it had.
void Bind(engine::Element& element, std::function<void()> onClick);

// A dimmed full-screen layer with a panel in the middle, hidden until shown. Answers the layer;
// `panel` is set to its panel.
engine::Element& PopupLayer(engine::Element& parent, const std::string& name, engine::Vec2 panelSize,
                            engine::Element*& panel);

// Makes the element a viewport that scrolls a content child, anchored at its top and as wide as
// the viewport; rows go into the content (`content` of the answer). The viewport is nearly
// clear, so drags anywhere on it reach the list.
ScrollList& ScrollingViewport(engine::Element& viewport, const std::string& contentName);

// Makes the button an offer of a rewarded video: while no video can be shown it is dimmed, takes
// no taps and shows a notice in place of the given parts (its caption, its icons).
void OfferVideo(engine::Element& button, std::initializer_list<engine::Element*> hideWhileUnavailable,
                float noticeSize = 40);

}  // namespace Lexilink::SceneKit
