/*
 * Builds the interface trees of the scenes out of a few layers of helpers. The lowest ones create
 * or place an element, the next add one image or label to it, and the upper ones combine both into
 * buttons, popups, scrolling lists and video offers. Each answers a reference to what it made, so
 * a builder can go on adjusting it; the parent element holds the object itself. The slicing pass
 * is separate and works on a tree that is already complete.
 */
#include "scenes/SceneKit.h"

#include "engine/core/Scene.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PictureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "ui/CoverParent.h"
#include "ui/ScrollList.h"
#include "ui/VideoOffer.h"

namespace Lexilink::SceneKit {

engine::Element& CanvasRoot(engine::Scene& scene, const std::string& name) {
    // Every label of the game is in this font: it is read and opened while the scene is built.
    engine::FontLibrary::Shared().OpenInBackground(kFont, false, 32);
    engine::Element& root = scene.root().CreateChild(name);
    root.SetPivot({0.5f, 0.5f});
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({1080, 1920});
    // Expand enlarges the canvas in one direction on a screen of another shape, so the whole 1080
    // × 1920 design stays in view.
    canvas.SetScreenMatchMode(engine::Canvas::ScreenMatchMode::Expand);
    return root;
}

// Both anchors are the same point, so the size delta is the element's full size, and the centred
// pivot makes the offset lead to its middle. With anchor {0.5, 1}, offset {0, -90} and height 100,
// the element spans 40 to 140 below the parent's top edge.
engine::Element& Place(engine::Element& element, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
    element.SetAnchors(anchor, anchor);
    element.SetPivot({0.5f, 0.5f});
    element.SetAnchoredPosition(offset);
    element.SetSizeDelta(size);
    return element;
}

engine::Element& Fill(engine::Element& parent, const std::string& name, float inset) {
    engine::Element& child = parent.CreateChild(name);
    child.StretchToParent();
    // On stretched anchors the size delta is added to the parent's size, so an inset of 12 takes
    // off 24 each way, 12 on every side.
    child.SetSizeDelta({-2 * inset, -2 * inset});
    return child;
}

engine::Element& Child(engine::Element& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                       engine::Vec2 size) {
    return Place(parent.CreateChild(name), anchor, offset, size);
}

engine::Element& Band(engine::Element& parent, const std::string& name, float left, float right, float top,
                      float bottom) {
    engine::Element& child = parent.CreateChild(name);
    child.SetAnchors({0, 0}, {1, 1});
    child.SetPivot({0.5f, 0.5f});
    // Unequal insets move the centre by half their difference. With left 100 and right 20 the
    // centre goes 40 to the right and the width loses 120, which leaves exactly 100 and 20 at the
    // sides. Vertically up is positive, hence bottom minus top.
    child.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    child.SetSizeDelta({-(left + right), -(top + bottom)});
    return child;
}

void SliceStretchedRoundedPictures(engine::Element& root) {
    // The corner and the shadow under it of each rounded picture of tools/art, in picture pixels.
    struct Rounded {
        const char* path;
        float border;
    };
    static constexpr Rounded kRounded[] = {
        {"letter button", 44},         {"letter button white not transparent", 44},
        {"UI/panel", 32},              {"UI/button green", 44},
        {"UI/button orange", 44},      {"UI/button blue", 44},
        {"UI/button grey", 44},
        {"daily puzzle countdown button", 44},
    };
    engine::PictureLibrary& library = engine::PictureLibrary::Shared();
    // The border belongs to the shared library's entry for the path, not to one image, so it is
    // set once per picture before any image is switched to slicing.
    for (const Rounded& rounded : kRounded)
        library.SetSliceBorder(rounded.path, {rounded.border, rounded.border, rounded.border, rounded.border});
    // Inactive elements are searched too, because popups and row templates are already hidden when
    // a builder finishes. An image added or set to stretch after this pass is not reached.
    for (engine::Image* image : root.GetComponentsInChildren<engine::Image>(true)) {
        // An image that keeps its aspect is not distorted and needs no slicing. One whose type was
        // chosen on purpose, such as a Filled progress bar, would lose that type here.
        if (image->preserveAspect() || image->type() != engine::Image::Type::Simple) continue;
        for (const Rounded& rounded : kRounded)
            if (image->picturePath() == rounded.path) image->SetType(engine::Image::Type::Sliced);
    }
}

engine::Image& Picture(engine::Element& element, const std::string& resourcePath, engine::Color tint) {
    auto& image = element.AddComponent<engine::Image>();
    image.SetPicture(resourcePath);
    image.SetColor(tint);
    image.SetPreserveAspect(true);
    return image;
}

// Goes through Picture and then undoes its aspect setting, so the two differ in nothing else.
engine::Image& StretchedPicture(engine::Element& element, const std::string& resourcePath, engine::Color tint) {
    engine::Image& image = Picture(element, resourcePath, tint);
    image.SetPreserveAspect(false);
    return image;
}

engine::Image& PageBackground(engine::Element& canvas, const std::string& resourcePath) {
    engine::Element& element = Fill(canvas, "Background");
    engine::Image& image = Picture(element, resourcePath);
    image.SetPreserveAspect(false);  // the element itself takes the picture's shape
    image.SetRaycastTarget(false);
    element.AddComponent<CoverParent>();
    image.DecodeAhead();  // under everything from the first frame on
    return image;
}

engine::Image& Tint(engine::Element& element, engine::Color color) {
    auto& image = element.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

// The given size is the one wanted; best fit may go down to half of it, so a 56 caption can shrink
// to 28. The label takes no taps, which leaves them to the button it lies on.
engine::Text& Label(engine::Element& element, const std::string& text, float size, engine::Color color,
                    engine::TextAnchor alignment) {
    auto& label = element.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFont(kFont);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    // A caption longer in another language shrinks to stay inside its box.
    label.SetBestFit(true, size * 0.5f);
    return label;
}

engine::Button& PictureButton(engine::Element& parent, const std::string& name, const std::string& picture,
                              engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                              std::function<void()> onClick) {
    engine::Element& element = Child(parent, name, anchor, offset, size);
    Picture(element, picture);
    auto& button = element.AddComponent<engine::Button>();
    // The default is an empty function, which would throw when called on a click, so nothing is
    // added for it. Such a button can get its listener later through Bind.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

engine::Button& WideButton(engine::Element& parent, const std::string& name, const std::string& picture,
                           engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, std::function<void()> onClick) {
    engine::Button& button = PictureButton(parent, name, picture, anchor, offset, size, std::move(onClick));
    // The image is certain to be there, as PictureButton has just added it to this same element.
    button.element().GetComponent<engine::Image>()->SetPreserveAspect(false);
    return button;
}

// The lift moves the whole inset box without resizing it. With the defaults, inset 16 and lift 8,
// the caption keeps 8 free above and 24 below.
engine::Text& Caption(engine::Element& button, const std::string& text, float size, float inset, float lift) {
    engine::Element& caption = Fill(button, "Caption", inset);
    caption.SetAnchoredPosition({0, lift});
    return Label(caption, text, size);
}

engine::Text& Caption(engine::Button& button, const std::string& text, float size, float inset, float lift) {
    return Caption(button.element(), text, size, inset, lift);
}

// An existing button is reused, so the element never gets a second one from here. All earlier
// listeners go, so any additional listener has to be added after this call.
void Bind(engine::Element& element, std::function<void()> onClick) {
    engine::Button* button = element.GetComponent<engine::Button>();
    if (!button) button = &element.AddComponent<engine::Button>();
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onClick));
}

// The dim is created before the panel and so draws beneath it. The layer is switched off before it
// is returned, and callers fill the panel while it is hidden; searches in it must therefore
// include inactive elements.
engine::Element& PopupLayer(engine::Element& parent, const std::string& name, engine::Vec2 panelSize,
                            engine::Element*& panel) {
    engine::Element& layer = Fill(parent, name);
    Tint(Fill(layer, "Dim"), kDim);
    panel = &Child(layer, "Panel", {0.5f, 0.5f}, {0, 0}, panelSize);
    StretchedPicture(*panel, "UI/panel");
    layer.SetActive(false);
    return layer;
}

ScrollList& ScrollingViewport(engine::Element& viewport, const std::string& contentName) {
    viewport.AddComponent<engine::RectMask>();
    Tint(viewport, {1, 1, 1, 0.001f});
    auto& scroll = viewport.AddComponent<ScrollList>();
    engine::Element& content = viewport.CreateChild(contentName);
    // The content hangs from the viewport's top edge at full width and starts with no height. With
    // its pivot on that edge, added height extends downwards and the first row stays in place.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    content.SetSizeDelta({0, 0});
    scroll.content = &content;
    return scroll;
}

void OfferVideo(engine::Element& button, std::initializer_list<engine::Element*> hideWhileUnavailable,
                float noticeSize) {
    auto& offer = button.AddComponent<VideoOffer>();
    // The offer keeps plain pointers, so the listed parts have to live as long as the button does.
    offer.hideWhileUnavailable.assign(hideWhileUnavailable.begin(), hideWhileUnavailable.end());
    engine::Element& notice = Fill(button, "VideoUnavailable", 12);
    offer.notice = &Label(notice, "", noticeSize);
    notice.SetActive(false);
}

}  // namespace Lexilink::SceneKit
