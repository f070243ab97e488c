/*
 * Loads and saves the seeing options and applies them to a tree of elements. Stored() and Store()
 * go through the platform's preferences, while ApplySeeingOptions() sets the shared motion and
 * palette switches and then walks the tree's captions, letters, cells and buttons. The scale and
 * fill methods turn the letter size into the factors used on that walk. Applying does not store
 * anything, so a caller that wants a change to last calls Store() as well.
 */
#include "features/SeeingOptions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/CellPalette.h"
#include "board/LetterUI.h"
#include "board/UIAnimation.h"
#include "board/WordBoardCell.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/ProceduralPictures.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexilink {

namespace {

constexpr engine::Color kDarkOutline = engine::Color::FromRgb(0x10162A);
constexpr engine::Color kLightOutline = engine::Color::FromRgb(0xFFFFFF);
constexpr engine::Color kButtonOutlineColor = engine::Color::FromRgb(0xFFD400);

// Relative luminance of an sRGB colour, as contrast ratios are reckoned.
double Luminance(engine::Color c) {
    // Undoes the sRGB gamma curve for a channel from 0 to 1; very dark values lie on its straight
    // part.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ContrastRatio(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal luminance to 1.05 / 0.05 = 21 for black and white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr const char* kRingPicture = "Generated/HighContrastRing";
constexpr const char* kRimPicture = "Generated/HighContrastRim";

// A rim round the button, made once and shown in high contrast only: a ring round a round
// button, a rounded frame round the others.
void ShowButtonOutline(engine::Element& button, bool show) {
    // The rim is found again by its name among the direct children, so applying the options
    // repeatedly reuses it instead of adding another. Renaming that child would break this.
    engine::Element* outline = nullptr;
    for (size_t i = 0; i < button.childCount(); ++i)
        if (button.child(i)->name() == SeeingOptions::kButtonOutline) outline = button.child(i);
    if (!outline) {
        // A button that has never been shown in high contrast gets no extra child.
        if (!show) return;
        engine::PictureLibrary& pictures = engine::PictureLibrary::Shared();
        // The pictures are shared by all buttons, so each generator is registered only if its name
        // is still free.
        if (!pictures.Exists(kRingPicture))
            pictures.RegisterGenerator(kRingPicture, [] { return engine::ProceduralPictures::Ring(256, 24); });
        if (!pictures.Exists(kRimPicture))
            pictures.RegisterGenerator(kRimPicture, [] { return engine::ProceduralPictures::RoundedOutline(96, 96, 30, 9); });
        const engine::Rect box = button.rect();
        // Sides that differ by at most 8% of the longer one count as round: 100 by 94 is round,
        // 100 by 90 is not. The shape is judged once, when the rim is made.
        const bool round = std::abs(box.width - box.height) <= 0.08f * std::max(box.width, box.height);
        outline = &button.CreateChild(SeeingOptions::kButtonOutline);
        outline->SetAnchors({0, 0}, {1, 1});
        // With the anchors stretched to the button's corners, this makes the rim 8 units wider and
        // taller than the button at any size.
        outline->SetSizeDelta({8, 8});
        outline->SetAnchoredPosition({0, 0});
        auto& rim = outline->AddComponent<engine::Image>();
        rim.SetPicture(round ? kRingPicture : kRimPicture);
        // Slicing keeps the rounded corners in shape when the frame is stretched over a wide
        // button.
        if (!round) rim.SetType(engine::Image::Type::Sliced);
        rim.SetColor(kButtonOutlineColor);
        // The rim lies over the button and must not catch the taps meant for it.
        rim.SetRaycastTarget(false);
    }
    outline->SetActive(show);
}

void ShowHighContrastParts(engine::Element& element, bool show) {
    if (element.name() == SeeingOptions::kHighContrastPart) element.SetActive(show);
    // The walk goes on below a matching part too, so nested parts of that name are also switched.
    for (size_t i = 0; i < element.childCount(); ++i) ShowHighContrastParts(*element.child(i), show);
}

}  // namespace

SeeingOptions SeeingOptions::Stored() {
    SeeingOptions options;
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return options;
    engine::Preferences& prefs = platform->prefs();
    // A missing key reads as 0, the normal size. The range is checked before the cast, so no value
    // outside the enum gets into the options.
    const int size = prefs.GetInt(kLetterSizeKey, 0);
    if (size >= 0 && size <= 2)
        options.letterSize = static_cast<LetterSize>(size);
    else
        engine::Log::Warning("[SeeingOptions] The stored letter size " + std::to_string(size) +
                             " is none of 0, 1, 2; letters are shown at the normal size");
    options.highContrast = prefs.GetInt(kHighContrastKey, 0) != 0;
    options.reducedMotion = prefs.GetInt(kReducedMotionKey, 0) != 0;
    return options;
}

void SeeingOptions::Store() const {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    engine::Preferences& prefs = platform->prefs();
    prefs.SetInt(kLetterSizeKey, static_cast<int>(letterSize));
    prefs.SetInt(kHighContrastKey, highContrast ? 1 : 0);
    prefs.SetInt(kReducedMotionKey, reducedMotion ? 1 : 0);
    prefs.Save();
}

float SeeingOptions::CaptionScale() const {
    switch (letterSize) {
        case LetterSize::Large: return 1.2f;
        case LetterSize::Largest: return 1.4f;
        case LetterSize::Normal: break;
    }
    // Reached by the normal size, and by any value that is not an enumerator.
    return 1.0f;
}

float SeeingOptions::WheelLetterFill() const {
    switch (letterSize) {
        case LetterSize::Large: return 0.74f;
        case LetterSize::Largest: return 0.86f;
        case LetterSize::Normal: break;
    }
    return 0.62f;
}

float SeeingOptions::CellLetterFill() const {
    switch (letterSize) {
        case LetterSize::Large: return 0.72f;
        case LetterSize::Largest: return 0.8f;
        case LetterSize::Normal: break;
    }
    return 0.62f;
}

void ApplySeeingOptions(engine::Element& root, const SeeingOptions& options) {
    engine::tween::Tween::reducedMotion = options.reducedMotion;
    // The palette is switched before the cells are asked to apply it further down; the other way
    // round they would be coloured before the switch.
    CellPalette::UseHighContrast(options.highContrast);
    for (engine::Text* label : root.GetComponentsInChildren<engine::Text>(true)) {
        // Captions shrink to their boxes; the letters of the wheel and the board, of a fixed size
        // on faces of their own, follow their own fill below.
        if (!label->bestFit() || label->horizontalOverflow() != engine::HorizontalWrapMode::Wrap) continue;
        // The scale is set from the option each time and not multiplied onto the last one, so
        // repeated calls do not build up.
        label->SetSizeScale(options.CaptionScale());
        // The outline that stands out more from the caption's colour keeps it readable over any
        // picture; on a plain panel of the outline's own lightness it does not show.
        const engine::Color colour = label->color();
        // A white caption has a ratio of about 17.9 to the dark outline and 1 to the white one, so
        // it gets the dark outline; a black caption gets the white one. A tie goes to dark.
        label->SetOutline(ContrastRatio(colour, kDarkOutline) >= ContrastRatio(colour, kLightOutline) ? kDarkOutline
                                                                                                      : kLightOutline);
    }
    // The size is worked out from the disc's height, not from the current font size: a disc 100
    // high gets 62 at normal and 86 at largest.
    for (LetterUI* letter : root.GetComponentsInChildren<LetterUI>(true))
        if (letter->letterText)
            letter->letterText->SetFontSize(letter->element().sizeDelta().y * options.WheelLetterFill());
    for (WordBoardCell* cell : root.GetComponentsInChildren<WordBoardCell>(true)) {
        cell->SetLetterFill(options.CellLetterFill());
        cell->ApplyPalette();
    }
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true))
        ShowButtonOutline(button->element(), options.highContrast);
    ShowHighContrastParts(root, options.highContrast);
}

void ApplySeeingOptionsAround(engine::Element& element, const SeeingOptions& options) {
    // Climbs to the topmost parent, so an element deep inside a popup still changes the whole
    // tree.
    engine::Element* root = &element;
    while (root->parent()) root = root->parent();
    ApplySeeingOptions(*root, options);
}

}  // namespace Lexilink
