/*
 * Builds three inactive rows in code, each with its component's pointers filled in, so that a copy
 * is ready to be given data. Each builder makes the row element, adds pictures, labels and
 * buttons, and stores them in the row's component as it goes. A pack row grows with its category
 * rows: their fixed heights add up in the inner container, and the row's own column stacks that
 * total under the header. Category and level rows start from a fixed size.
 */
#include "scenes/ListRowTemplates.h"

#include "board/UIAnimation.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/SceneKit.h"
#include "ui/CategoryItemUI.h"
#include "ui/LevelItemUI.h"
#include "ui/LevelPreviewText.h"
#include "ui/PackItemUI.h"
#include "ui/ScrollList.h"

namespace Lexilink::ListRowTemplates {

namespace {

using SceneKit::Child;
using SceneKit::Fill;
using SceneKit::kFont;
using SceneKit::kInk;
using SceneKit::Label;
using SceneKit::Picture;
using SceneKit::StretchedPicture;
using SceneKit::Tint;

// The top-centre anchor and pivot make a row hang from its parent's top edge, so extra height goes
// downwards. It is inactive because only its copies are for show.
engine::Element& Template(engine::Element& parent, const char* name, engine::Vec2 size) {
    engine::Element& e = parent.CreateChild(name);
    e.SetAnchors({0.5f, 1}, {0.5f, 1});
    e.SetPivot({0.5f, 1});
    e.SetSizeDelta(size);
    e.SetActive(false);
    return e;
}

}  // namespace

void StackByPreferredHeights(engine::VerticalLayoutGroup& layout, float spacing) {
    layout.SetSpacing(spacing);
    layout.SetChildControlWidth(false);
    // Controlled heights come from what each child asks for, while widths stay as the child set
    // them. Without force-expand, spare room is left over instead of being shared among the rows.
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
}

PackItemUI& CreatePackRow(engine::Element& parent) {
    engine::Element& row = Template(parent, "PackRow", {kRowWidth, kPackHeaderHeight});
    auto& layout = row.AddComponent<engine::VerticalLayoutGroup>();
    StackByPreferredHeights(layout, 12);
    layout.SetPadding({0, 0, 0, 24});

    // One card under the header and its category rows: the gaps between them show the card, not
    // whatever of the page picture (its moon) stands behind the list.
    engine::Image& card = Picture(row, "Generated/RoundedSquare", {0.05f, 0.06f, 0.16f, 0.55f});
    // Sliced drawing keeps the rounded corners from stretching when the card grows with the row.
    card.SetType(engine::Image::Type::Sliced);
    card.SetRaycastTarget(false);

    auto& pack = row.AddComponent<PackItemUI>();
    engine::Element& header = row.CreateChild("Header");
    header.SetSizeDelta({kRowWidth, kPackHeaderHeight});
    // The row's column controls heights, so the size set above is not enough: the column needs a
    // preferred height to give the header its 190.
    header.AddComponent<engine::LayoutElement>().SetPreferredHeight(kPackHeaderHeight);
    engine::Image& band = StretchedPicture(header, "letter button white not transparent");
    pack.coloredGraphics.push_back(&band);
    engine::Element& picture = Child(header, "PackPicture", {0, 0.5f}, {110, 0}, {150, 150});
    pack.backgroundImage = &StretchedPicture(picture, "CategoryScene_/1.category");
    pack.backgroundImage->SetPreserveAspect(true);
    pack.displayNameText = &Label(Child(header, "packNameText", {0.5f, 0.5f}, {20, 26}, {500, 80}), "", 58,
                                  engine::Color::White(), engine::TextAnchor::MiddleLeft);
    pack.categoryName = &Label(Child(header, "themeNameText", {0.5f, 0.5f}, {20, -42}, {500, 60}), "", 38,
                               {1, 1, 1, 0.85f}, engine::TextAnchor::MiddleLeft);
    engine::Element& medal = Child(header, "Medal", {1, 0.5f}, {-90, 0}, {120, 120});
    Picture(medal, "UI/medal");
    medal.SetActive(false);
    pack.madal_gObj = &medal;

    // Category rows keep their own height; the container asks for their total.
    engine::Element& categories = row.CreateChild("categoryListContainer");
    // Taking 40 off the width leaves 20 of the card showing on each side; the category rows use
    // the same width.
    categories.SetSizeDelta({kRowWidth - 40, 0});
    auto& list = categories.AddComponent<engine::VerticalLayoutGroup>();
    // Three category rows of 150 with two gaps of 10 give 470. With the header's 190 and the
    // column's gap of 12, the pack row comes to 672 before padding.
    list.SetSpacing(10);
    list.SetChildControlWidth(false);
    list.SetChildControlHeight(false);
    list.SetChildForceExpandWidth(false);
    list.SetChildForceExpandHeight(false);
    list.SetChildAlignment(engine::TextAnchor::UpperCenter);
    pack.categoryListContainer = &categories;
    return pack;
}

CategoryItemUI& CreateCategoryRow(engine::Element& parent) {
    engine::Element& row = Template(parent, "CategoryRow", {kRowWidth - 40, kCategoryRowHeight});
    StretchedPicture(row, "letter button white not transparent", {0.96f, 0.97f, 1, 1});
    row.AddComponent<engine::Button>();
    row.AddComponent<ScrollDragForwarder>();
    auto& category = row.AddComponent<CategoryItemUI>();

    engine::Element& stripe = Child(row, "Stripe", {0, 0.5f}, {22, 0}, {24, kCategoryRowHeight - 30});
    category.coloredGraphics.push_back(&StretchedPicture(stripe, "letter button white not transparent"));
    category.categoryNameText = &Label(Child(row, "categoryNameText", {0.5f, 0.5f}, {-40, 26}, {700, 64}), "", 46, kInk,
                                       engine::TextAnchor::MiddleLeft);
    category.numberOfLevelsText = &Label(Child(row, "numberOfLevelsText", {0.5f, 0.5f}, {-40, -34}, {700, 50}), "", 34,
                                         {0.35f, 0.38f, 0.5f, 1}, engine::TextAnchor::MiddleLeft);
    // The three icons take the same spot at the right edge, so they are alternatives: two active
    // at once would overlap. The lambda returns the element, not the image, so that the whole icon
    // can be switched on or off.
    auto icon = [&row](const char* name, const char* picture) {
        engine::Element& e = Child(row, name, {1, 0.5f}, {-80, 0}, {100, 100});
        Picture(e, picture);
        return &e;
    };
    category.playIcon = icon("PlayIcon", "UI/play icon");
    category.lockedIcon = icon("LockedIcon", "UI/lock");
    category.completedIcon = icon("CompletedIcon", "Stars/3");
    return category;
}

LevelItemUI& CreateLevelRow(engine::Element& parent) {
    engine::Element& row = Template(parent, "LevelRow", {kLevelRowSize, kLevelRowSize});
    // Replaces the template's top pivot: scaling works from the pivot, so the pulse below grows
    // evenly on all sides instead of downwards only.
    row.SetPivot({0.5f, 0.5f});
    auto& background = StretchedPicture(row, "letter button white not transparent");
    row.AddComponent<engine::Button>();
    row.AddComponent<ScrollDragForwarder>();
    auto& level = row.AddComponent<LevelItemUI>();
    level.coloredGraphics.push_back(&background);
    level.displayNameText =
        &Label(Child(row, "displayNameText", {0.5f, 0}, {0, 40}, {kLevelRowSize - 20, 50}), "", 34, engine::Color::White());

    engine::Element& preview = Child(row, "levelPreview", {0.5f, 0.5f}, {0, 24}, {160, 160});
    auto& text = preview.AddComponent<LevelPreviewText>();
    text.SetFont(kFont);
    text.SetFontSize(36);
    text.SetColor(engine::Color::White());
    text.SetRaycastTarget(false);
    text.radius = 62;
    level.levelPreview = &text;
    level.letterPreviewSettings = {{3, 44, 42, 24}, {4, 52, 40, 24}, {5, 58, 38, 24},
                                   {6, 62, 36, 24}, {7, 66, 34, 24}, {8, 70, 32, 24}};

    engine::Element& lock = Child(row, "lockedIndicator", {0.5f, 0.5f}, {0, 24}, {120, 120});
    Picture(lock, "UI/lock");
    lock.SetActive(false);
    level.lockedIndicator = &lock;
    // Laid over the whole row after its other children, so when active it takes taps before the
    // row's own button. Like the lock picture it starts inactive, so a fresh copy looks and acts
    // unlocked until told otherwise.
    engine::Element& tapArea = Fill(row, "LockedTapArea");
    // Alpha 0 keeps the area out of sight while its graphic still gives the button something to
    // hit.
    Tint(tapArea, {0, 0, 0, 0});
    tapArea.AddComponent<engine::Button>();
    tapArea.AddComponent<ScrollDragForwarder>();
    tapArea.SetActive(false);
    level.lockedTapArea = &tapArea;

    // The next level to play pulses gently.
    level.currentLevelAnimationId = "current_level";
    // One animation handles one axis, so an even scale needs two with equal settings and the same
    // id; changing just one would distort the tile. At the peak of 1.06 a tile of 290 is 307.4
    // across.
    for (UIAnimation::Type type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY}) {
        auto& pulse = row.AddComponent<UIAnimation>();
        pulse.id = level.currentLevelAnimationId;
        pulse.type = type;
        pulse.loopType = UIAnimation::LoopType::Reverse;
        pulse.style = UIAnimation::Style::EaseOut;
        pulse.fromValue = 1.0f;
        pulse.toValue = 1.06f;
        pulse.duration = 0.6f;
    }
    return level;
}

}  // namespace Lexilink::ListRowTemplates
