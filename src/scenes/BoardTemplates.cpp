/*
 * Builds the board's visual pieces as element trees and sets the tuning values of the wheel and
 * the board. The functions that draw with generated pictures first call RegisterPictures, then add
 * children from back to front, since later siblings are drawn over earlier ones, and finally hand
 * pointers to those children to the component that drives them. The cell, wheel letter and coin
 * are left inactive as templates to copy, while the strip, the line and the backdrop are made for
 * direct use.
 */
#include "scenes/BoardTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "board/CellPalette.h"
#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/UILine.h"
#include "board/WordBoard.h"
#include "board/WordBoardCell.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Element.h"
#include "engine/render/Picture.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/ProceduralPictures.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace Lexilink::BoardTemplates {

namespace {

using engine::Element;
using engine::Vec2;

constexpr const char* kRoundedSquare = "Generated/RoundedSquare";
constexpr const char* kShadow = "Generated/Shadow";
constexpr const char* kCircle = "Generated/Circle";
constexpr const char* kRing = "Generated/Ring";
constexpr const char* kPill = "Generated/Pill";
constexpr const char* kShuffleIcon = "Generated/ShuffleIcon";

// Turns raycasts off so that decoration does not take presses meant for the element that handles
// them; the cell's square and the wheel's backdrop turn them on again afterwards.
engine::Image& AddImage(Element& e, const char* picture, engine::Color color, bool sliced) {
    auto& image = e.AddComponent<engine::Image>();
    image.SetPicture(picture);
    image.SetColor(color);
    if (sliced) image.SetType(engine::Image::Type::Sliced);
    image.SetRaycastTarget(false);
    return image;
}

// Overflow is allowed both ways so that a glyph larger than its box is neither wrapped nor cut,
// whatever the size of the square or the strip.
engine::Text& AddLabel(Element& e, float fontSize, engine::Color color) {
    auto& text = e.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetBold(true);
    text.SetColor(color);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text.SetRaycastTarget(false);
    return text;
}

// Stretches e over its parent, grown by margin on every side and moved by offset.
void Stretch(Element& e, float margin = 0, Vec2 offset = {}) {
    e.SetAnchors({0, 0}, {1, 1});
    e.SetPivot({0.5f, 0.5f});
    e.SetSizeDelta({2 * margin, 2 * margin});
    e.SetAnchoredPosition(offset);
}

// Two curved arrows chasing each other round a circle: the shuffle symbol, white on clear.
std::shared_ptr<engine::Picture> MakeShuffleIcon() {
    constexpr int kSize = 128;
    constexpr float kRadius = 38.0f, kHalfWidth = 7.0f, kHead = 17.0f;
    auto picture = std::make_shared<engine::Picture>(kSize, kSize, "Generated shuffle icon");
    const float c = kSize * 0.5f;
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            // Samples the pixel's centre relative to the middle of the picture. y is flipped
            // because py counts downwards while the angles below run counter-clockwise with y up.
            const float x = px + 0.5f - c, y = c - (py + 0.5f);
            float coverage = 0.0f;
            // Each arrow: an arc of 140° and a triangular head at its leading end.
            for (float start : {20.0f, 200.0f}) {
                // The arcs cover 20 to 160 and 200 to 340 degrees, which leaves two gaps of 40
                // degrees for the heads.
                const float end = start + 140.0f;
                // atan2 gives -180 to 180 degrees, so whole turns are added until the angle is no
                // longer below start: -30 becomes 330 and falls inside the second arc.
                float angle = std::atan2(y, x) * 57.29578f;
                while (angle < start) angle += 360.0f;
                const float r = std::sqrt(x * x + y * y);
                // Softens the edge over one pixel: coverage is full up to 6.5 from the arc's
                // centre line and reaches zero at 7.5. Taking the maximum keeps the other arrow's
                // pixels where the two are tested in turn.
                if (angle <= end) coverage = std::max(coverage, std::clamp(kHalfWidth + 0.5f - std::abs(r - kRadius), 0.0f, 1.0f));
                // The head points along the circle, counter-clockwise.
                const float a = end * engine::kDegToRad;
                // The tip lies 0.45 radians, about 26 degrees, past the arc's end, so it stays
                // within the gap of 40. The base of the head crosses the ring from radius 21 to
                // 55, wider than the band on both sides.
                const engine::Vec2 tip{kRadius * std::cos(a + 0.45f), kRadius * std::sin(a + 0.45f)};
                const engine::Vec2 outer{(kRadius + kHead) * std::cos(a), (kRadius + kHead) * std::sin(a)};
                const engine::Vec2 inner{(kRadius - kHead) * std::cos(a), (kRadius - kHead) * std::sin(a)};
                // The cross product's sign tells on which side of the line from p to q the point v
                // lies; zero means on the line.
                auto side = [](engine::Vec2 p, engine::Vec2 q, engine::Vec2 v) {
                    return (q.x - p.x) * (v.y - p.y) - (q.y - p.y) * (v.x - p.x);
                };
                const engine::Vec2 v{x, y};
                const float s1 = side(outer, tip, v), s2 = side(tip, inner, v), s3 = side(inner, outer, v);
                // A point on the same side of all three edges is inside the triangle. Both signs
                // are accepted, so the order of the corners does not matter.
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) coverage = 1.0f;
            }
            // Every pixel is white and just the alpha varies, so the image's colour can tint the
            // icon. Adding 0.5 rounds to the nearest step: a coverage of 0.5 becomes 128.
            picture->Set(px, py, {255, 255, 255, static_cast<std::uint8_t>(coverage * 255.0f + 0.5f)});
        }
    return picture;
}

}  // namespace

void RegisterPictures() {
    engine::PictureLibrary& library = engine::PictureLibrary::Shared();
    // One picture stands for the whole standard set: if it exists, the set is taken as registered.
    // This lets each builder call the function again without registering twice.
    if (!library.Exists("Generated/RoundedSquare")) engine::ProceduralPictures::RegisterStandard(library);
    if (!library.Exists(kShuffleIcon)) library.RegisterGenerator(kShuffleIcon, MakeShuffleIcon);
}

// Builds the cell from back to front: shadow, square, letter background, letter, hint mark,
// outline, coin. A child added elsewhere in this order changes what covers what.
WordBoardCell& CreateCellTemplate(Element& parent) {
    RegisterPictures();
    Element& cell = parent.CreateChild("word_board_cell");
    cell.SetSizeDelta({kCellSize, kCellSize});

    // The shadow's solid core matches the square; its edge fades out over 8 units around it.
    Element& shadow = cell.CreateChild("shadow");
    // Grown by 8 and moved down by 5, the shadow reaches 13 units below the square but 3 above it,
    // so the light seems to come from the top.
    Stretch(shadow, 8, {0, -5});
    AddImage(shadow, kShadow, kShadowColor, true).SetPixelsPerUnitMultiplier(2.0f);

    Element& square = cell.CreateChild("square");
    Stretch(square);
    auto& squareImage = AddImage(square, kRoundedSquare, CellPalette::Current().blank, true);
    // The whole square takes the tap.
    squareImage.SetRaycastTarget(true);

    Element& background = cell.CreateChild("letter_background");
    Stretch(background);
    auto& backgroundImage = AddImage(background, kRoundedSquare, engine::Color::White(), true);

    Element& letter = cell.CreateChild("letter");
    Stretch(letter);
    auto& letterText = AddLabel(letter, kCellSize * 0.62f, kHintTextColor);

    // A hinted letter's own mark, so the hint shows without telling colours apart.
    Element& hintMark = cell.CreateChild("hint_mark");
    // In the corner opposite the coin's, clear of a letter of any size.
    hintMark.SetAnchors({0, 1}, {0, 1});
    // Sizes and offsets are fractions of kCellSize, so the mark keeps its proportions if that
    // constant changes; at 100 it is 16 wide and 15 in from the corner.
    hintMark.SetSizeDelta({kCellSize * 0.16f, kCellSize * 0.16f});
    hintMark.SetAnchoredPosition({kCellSize * 0.15f, -kCellSize * 0.15f});
    AddImage(hintMark, kCircle, CellPalette::Current().hintMark, false);
    hintMark.SetActive(false);

    // The high-contrast rim: four bars along the square's sides.
    Element& outline = cell.CreateChild("outline");
    Stretch(outline);
    const float rimWidth = kCellSize * 0.06f;
    const struct {
        const char* name;
        Vec2 anchorMin, anchorMax, size;
    } sides[] = {{"top", {0, 1}, {1, 1}, {0, rimWidth}},
                 {"bottom", {0, 0}, {1, 0}, {0, rimWidth}},
                 {"left", {0, 0}, {0, 1}, {rimWidth, 0}},
                 {"right", {1, 0}, {1, 1}, {rimWidth, 0}}};
    for (const auto& side : sides) {
        Element& bar = outline.CreateChild(side.name);
        bar.SetAnchors(side.anchorMin, side.anchorMax);
        // On the axis where a bar is pinned to an edge its pivot is that edge, so its 6 units of
        // thickness grow inwards. The top bar, with both anchors at y = 1, gets pivot y = 1; along
        // its length it is centred.
        bar.SetPivot({side.anchorMin.x == side.anchorMax.x ? side.anchorMin.x : 0.5f,
                      side.anchorMin.y == side.anchorMax.y ? side.anchorMin.y : 0.5f});
        bar.SetSizeDelta(side.size);
        bar.SetAnchoredPosition({0, 0});
        auto& barImage = bar.AddComponent<engine::Image>();
        barImage.SetColor(engine::Color::Black());
        barImage.SetRaycastTarget(false);
    }
    outline.SetActive(false);

    Element& coin = cell.CreateChild("coin");
    coin.SetAnchors({1, 1}, {1, 1});
    coin.SetSizeDelta({kCellSize * 0.36f, kCellSize * 0.36f});
    coin.SetAnchoredPosition({-kCellSize * 0.16f, -kCellSize * 0.16f});
    auto& coinFace = AddImage(coin, kCircle, CellPalette::Current().coin, false);
    Element& rim = coin.CreateChild("rim");
    Stretch(rim);
    AddImage(rim, kRing, kCoinRimColor, false);
    Element& shine = coin.CreateChild("shine");
    // A negative margin shrinks: 9 units off each side of the 36-unit coin leave a shine 18
    // across.
    Stretch(shine, -kCellSize * 0.09f);
    AddImage(shine, kCircle, engine::Color::FromRgb(0xFFE08A), false);

    // The component reaches the pieces through these pointers, all into this cell's own tree. A
    // new piece that it has to show, hide or recolour needs its pointer set here as well.
    auto& component = cell.AddComponent<WordBoardCell>();
    component.letterText = &letterText;
    component.letterBackground = &backgroundImage;
    component.coinObject = &coin;
    component.square = &squareImage;
    component.hintMark = &hintMark;
    component.coinFace = &coinFace;
    component.outline = &outline;
    component.normalTextColor = kHintTextColor;
    component.foundTextColor = kFoundTextColor;
    // Called after the pointers are set, because the palette is applied to the pieces they name.
    component.ApplyPalette();
    // Switched off last, so the template itself stays out of sight under parent; whoever copies it
    // has to activate the copy.
    cell.SetActive(false);
    return component;
}

// The indicator is made before the label so that the selection disc lies behind the letter, and it
// is off until the letter is selected.
LetterUI& CreateLetterTemplate(Element& parent) {
    RegisterPictures();
    Element& letter = parent.CreateChild("letter_ui");
    letter.SetSizeDelta({kLetterSize, kLetterSize});

    Element& indicator = letter.CreateChild("selected_indicator");
    Stretch(indicator);
    auto& indicatorImage = AddImage(indicator, kCircle, engine::Color::White(), false);
    indicator.SetActive(false);

    Element& label = letter.CreateChild("letter");
    Stretch(label);
    auto& text = AddLabel(label, kLetterSize * 0.62f, kWheelLetterColor);

    auto& component = letter.AddComponent<LetterUI>();
    component.letterText = &text;
    component.selectedIndicator = &indicatorImage;
    letter.SetActive(false);
    return component;
}

// A standalone coin of 64 units with the same layers as the cell's coin; the shine, 14 in from
// each side, is 36 across.
Element& CreateCoinTemplate(Element& parent) {
    RegisterPictures();
    Element& coin = parent.CreateChild("coin_template");
    coin.SetSizeDelta({64, 64});
    AddImage(coin, kCircle, kCoinColor, false);
    Element& rim = coin.CreateChild("rim");
    Stretch(rim);
    AddImage(rim, kRing, kCoinRimColor, false);
    Element& shine = coin.CreateChild("shine");
    Stretch(shine, -14);
    AddImage(shine, kCircle, engine::Color::FromRgb(0xFFE08A), false);
    coin.SetActive(false);
    return coin;
}

// The strip keeps a fixed size while the container inside it follows the text. With padding of 40
// on each side, letters 200 wide make a container, and so a pill, 280 wide.
SelectedLetters& CreateSelectedLetters(Element& parent) {
    RegisterPictures();
    Element& strip = parent.CreateChild("selected_letters");
    strip.SetSizeDelta({600, 110});

    Element& container = strip.CreateChild("container");
    container.SetSizeDelta({110, 110});
    // The group lets the pill and the letters fade as one, and without blocking raycasts the strip
    // does not catch presses even while visible.
    container.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    auto& stack = container.AddComponent<engine::HorizontalLayoutGroup>();
    stack.SetPadding({40, 40, 12, 12});
    stack.SetChildControlWidth(true);
    stack.SetChildControlHeight(true);
    // The layout group works out the preferred size from the label and its padding, and the fitter
    // applies it to the container. Both are needed for the pill to grow with the word.
    auto& fitter = container.AddComponent<engine::ContentSizeFitter>();
    fitter.SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    // The pill spans the container and stays out of its row.
    Element& pill = container.CreateChild("background");
    // Must be stretched and left out of the layout together: as a member of the row the pill would
    // take a slot beside the letters instead of lying behind them.
    Stretch(pill);
    pill.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    auto& pillImage = AddImage(pill, kPill, engine::Color::White(), true);

    Element& label = container.CreateChild("letters");
    auto& text = AddLabel(label, 64, engine::Color::White());

    auto& component = strip.AddComponent<SelectedLetters>();
    component.container = &container;
    component.backgroundImage = &pillImage;
    component.selectedLettersText = &text;
    // Nothing is selected at first.
    container.GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    return component;
}

// The element has no size and sits at the wheel's centre. It is added after the children the wheel
// already has, and no sibling index is set, so the moment of the call decides what it is drawn
// over.
UILine& CreateLine(Element& wheel) {
    Element& lineElement = wheel.CreateChild("ui_line");
    lineElement.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    lineElement.SetSizeDelta({0, 0});
    auto& line = lineElement.AddComponent<UILine>();
    line.thickness = 14.0f;
    line.lineRoundness = 10;
    line.cubicSpline = false;
    line.cubicSplinePoints = 24;
    return line;
}

Element& CreateWheelBackdrop(Element& wheel) {
    RegisterPictures();
    Element& backdrop = wheel.CreateChild("wheel_backdrop");
    // Half the margin goes on each side, so the backdrop is 230 units wider and higher than the
    // wheel, 115 beyond each edge.
    Stretch(backdrop, kWheelBackdropMargin / 2);
    // The letters stand on the edge of the wheel's own rectangle; the backdrop takes the presses
    // so that the whole of every letter, and the ring around them, starts a selection.
    AddImage(backdrop, kCircle, kWheelBackdropColor, false).SetRaycastTarget(true);
    Element& shadow = wheel.CreateChild("wheel_shadow");
    // Eight units larger and moved down by eight, the shadow's top is level with the backdrop's
    // while its bottom shows 16 units below.
    Stretch(shadow, kWheelBackdropMargin / 2 + 8, {0, -8});
    AddImage(shadow, kCircle, engine::Color(0, 0, 0, 0.12f), false);
    // The shadow goes under the backdrop.
    shadow.SetSiblingIndex(backdrop.GetSiblingIndex());
    return backdrop;
}

void ConfigureWheel(LetterWheel& wheel) {
    wheel.selectThreshold = 55.0f;
    wheel.lineFollowsFinger = true;
    wheel.normalTextColor = kWheelLetterColor;
    wheel.selectedTextColor = engine::Color::White();
    // Each row starts with a letter count. As letters are added the scale falls, from 1.15 for 3
    // letters, about 150 units wide, to 0.82 for 8, about 107, so that they still fit round the
    // circle. There are no rows for fewer than 3 or more than 8.
    wheel.scaleInfos = {
        {3, 1.15f, 290.0f}, {4, 1.10f, 320.0f}, {5, 1.00f, 350.0f},
        {6, 0.95f, 370.0f}, {7, 0.88f, 390.0f}, {8, 0.82f, 400.0f},
    };
}

// A cell's half second is much longer than the 0.01 between cells, so neighbouring cells overlap
// and a word appears as one quick wave.
void ConfigureBoard(WordBoard& board) {
    board.animateInCells = true;
    board.animationDuration = 0.5f;
    board.delayBetweenCells = 0.01f;
    // A quick rise with a small overshoot: the letters pop into their squares.
    board.animationCurve = engine::AnimationCurve::Overshoot(0.12f);
}

}  // namespace Lexilink::BoardTemplates
