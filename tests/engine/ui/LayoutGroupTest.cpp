/*
 * Checks rows, columns, grids and size fitters by building small element trees, stepping the
 * engine and comparing where the children end up. Group settings and the children's size requests
 * go in, and a frame turns them into positions and sizes measured from the parent's upper-left
 * corner. Sizes are gathered from the children upwards and positions handed down from the parent,
 * so nested groups settle within one frame. Text labels here count 10 units per character and 20
 * in height, which lets the expected numbers be worked out by hand.
 */
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using uitest::PlacementInParent;
using uitest::UiScene;

namespace {

// A field left at -1 makes no request for that size, so a test names only the sizes it cares
// about.
struct Sizes {
    float minSize = -1, preferred = -1, flexible = -1;
};

LayoutElement& Sized(Element& e, Sizes width, Sizes height = {}) {
    auto& item = e.AddComponent<LayoutElement>();
    item.SetMinWidth(width.minSize);
    item.SetPreferredWidth(width.preferred);
    item.SetFlexibleWidth(width.flexible);
    item.SetMinHeight(height.minSize);
    item.SetPreferredHeight(height.preferred);
    item.SetFlexibleHeight(height.flexible);
    return item;
}

}  // namespace

// A row 500 × 100 with padding 10/20 (left/right) and 5/5 (top/bottom), spacing 10, and three
// children asking for widths 100, 200 and 50 (minimum 50 each) and height 40.
class RowTest : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        BuildRow();
    }
    // Runs again after a scene reload, so the lists are cleared first: their pointers would refer
    // to elements of the old scene. The children's own 80 × 80 shows up only where the group does
    // not control the size.
    void BuildRow() {
        items_.clear();
        children_.clear();
        row_ = &Box("Row", {500, 100});
        group_ = &row_->AddComponent<HorizontalLayoutGroup>();
        group_->SetPadding({10, 20, 5, 5});
        group_->SetSpacing(10);
        group_->SetChildForceExpandWidth(false);
        group_->SetChildForceExpandHeight(false);
        const float widths[] = {100, 200, 50};
        for (int i = 0; i < 3; ++i) {
            Element& child = Box("Item" + std::to_string(i), {80, 80}, row_);
            items_.push_back(&Sized(child, {50, widths[i]}, {-1, 40}));
            children_.push_back(&child);
        }
    }
    // Layout runs as part of a frame, so changes made by a test become visible in placements only
    // after this.
    void Lay() { engine_.Step(); }

    Element* row_ = nullptr;
    HorizontalLayoutGroup* group_ = nullptr;
    std::vector<Element*> children_;
    std::vector<LayoutElement*> items_;
};

TEST_F(RowTest, PlacesChildrenFromThePaddingWithSpacing) {
    Lay();
    EXPECT_PLACEMENT(PlacementInParent(*children_[0]), 10, 5, 100, 40);
    // 10 + 100 + 10 = 120, and the third child follows at 120 + 200 + 10 = 330. The row's 500
    // exceeds the preferred 400, but with force expand off the spare 100 stays empty at the right.
    EXPECT_PLACEMENT(PlacementInParent(*children_[1]), 120, 5, 200, 40);
    EXPECT_PLACEMENT(PlacementInParent(*children_[2]), 330, 5, 50, 40);
    EXPECT_FLOAT_EQ(group_->preferredWidth(), 10 + 100 + 10 + 200 + 10 + 50 + 20);
    EXPECT_FLOAT_EQ(group_->minWidth(), 10 + 50 + 10 + 50 + 10 + 50 + 20);
    EXPECT_FLOAT_EQ(group_->preferredHeight(), 40 + 10);
}

// The cases vary what happens to the difference between the row's width and the preferred 400 or
// minimum 200. At a width of 300 the row is halfway between the two, so a child asking for 50 to
// 100 gets 75 and one asking for 50 to 200 gets 125. With force expand, each child gains 100 / 3.
// Centring also acts vertically: 5 + (90 - 40) / 2 = 30.
TEST_F(RowTest, ArrangementOptions) {
    struct Case {
        const char* name;
        void (*configure)(HorizontalLayoutGroup&, std::vector<LayoutElement*>&, Element&);
        float lefts[3], widths[3];
        float top;
    } cases[] = {
        {"centred: the free 100 split on both sides",
         [](HorizontalLayoutGroup& g, auto&, Element&) { g.SetChildAlignment(TextAnchor::MiddleCenter); },
         {60, 170, 380}, {100, 200, 50}, 30},
        {"force expand: the free 100 shared out equally",
         [](HorizontalLayoutGroup& g, auto&, Element&) { g.SetChildForceExpandWidth(true); },
         {10, 153.333f, 396.667f}, {133.333f, 233.333f, 83.333f}, 5},
        {"only the flexible middle child grows",
         [](HorizontalLayoutGroup&, auto& items, Element&) { items[1]->SetFlexibleWidth(1); },
         {10, 120, 430}, {100, 300, 50}, 5},
        {"reversed order",
         [](HorizontalLayoutGroup& g, auto&, Element&) { g.SetReverseArrangement(true); },
         {280, 70, 10}, {100, 200, 50}, 5},
        {"too narrow: every child shrinks to its minimum",
         [](HorizontalLayoutGroup&, auto&, Element& row) { row.SetSizeDelta({200, 100}); },
         {10, 70, 130}, {50, 50, 50}, 5},
        {"halfway between minimum and preferred",
         [](HorizontalLayoutGroup&, auto&, Element& row) { row.SetSizeDelta({300, 100}); },
         {10, 95, 230}, {75, 125, 50}, 5},
        {"sizes not controlled: children keep 80 and sit right-aligned",
         [](HorizontalLayoutGroup& g, auto&, Element&) {
             // The children now count with their own 80: 3 × 80 + 2 × 10 = 260 of the 470 inside
             // the padding. The remaining 210 goes before the first child, which starts at 10 +
             // 210 = 220.
             g.SetChildControlWidth(false);
             g.SetChildAlignment(TextAnchor::UpperRight);
         },
         {220, 310, 400}, {80, 80, 80}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene and row for each case, since the settings of one would carry over into the
        // next.
        engine_.scenes().LoadSceneNow("UiTest");
        BuildRow();
        c.configure(*group_, items_, *row_);
        Lay();
        for (int i = 0; i < 3; ++i) {
            const auto p = PlacementInParent(*children_[i]);
            EXPECT_NEAR(p.left, c.lefts[i], 0.01f) << "child " << i;
            EXPECT_NEAR(p.width, c.widths[i], 0.01f) << "child " << i;
            EXPECT_NEAR(p.top, c.top, 0.01f) << "child " << i;
        }
    }
}

TEST_F(RowTest, InactiveAndIgnoringChildrenTakeNoPlace) {
    children_[0]->SetActive(false);
    items_[1]->SetIgnoreLayout(true);
    children_[1]->SetAnchoredPosition({-999, 0});
    Lay();
    // With the other two left out, the third child moves up to the left padding, and no spacing is
    // kept for the missing ones.
    EXPECT_PLACEMENT(PlacementInParent(*children_[2]), 10, 5, 50, 40);
    // A child that ignores layout keeps the position it was given.
    EXPECT_FLOAT_EQ(children_[1]->anchoredPosition().x, -999);
    EXPECT_EQ(group_->rectChildren().size(), 1u);
}

TEST_F(RowTest, ChangedInputsLayOutAgainButHandMovesAreLeftAlone) {
    Lay();
    // An animation moving a child does not make the row fight it.
    children_[1]->SetAnchoredPosition({999, -999});
    Lay();
    EXPECT_FLOAT_EQ(children_[1]->anchoredPosition().x, 999);

    // A changed size request does.
    items_[0]->SetPreferredWidth(150);
    Lay();
    // 10 + 150 + 10 = 170. A new layout places all of the children, so the hand move to 999 is
    // overwritten here.
    EXPECT_PLACEMENT(PlacementInParent(*children_[1]), 170, 5, 200, 40);

    // So do a setting, a child turning active or inactive, a new child and the row's own size.
    group_->SetSpacing(0);
    Lay();
    // 10 + 150 + 200 = 360 without spacing; the first child keeps its 150 from the earlier change.
    EXPECT_PLACEMENT(PlacementInParent(*children_[2]), 360, 5, 50, 40);
    children_[0]->SetActive(false);
    Lay();
    EXPECT_PLACEMENT(PlacementInParent(*children_[1]), 10, 5, 200, 40);
    children_[0]->SetActive(true);
    Lay();
    EXPECT_PLACEMENT(PlacementInParent(*children_[1]), 160, 5, 200, 40);
    Sized(row_->CreateChild("Late"), {-1, 30}, {-1, 40});
    Lay();
    EXPECT_PLACEMENT(PlacementInParent(*row_->child(3)), 410, 5, 30, 40);
    group_->SetChildAlignment(TextAnchor::LowerLeft);
    row_->SetSizeDelta({500, 200});
    Lay();
    // Aligned to the bottom of the taller row: 200 - 5 - 40 = 155.
    EXPECT_PLACEMENT(PlacementInParent(*children_[0]), 10, 155, 150, 40);
}

TEST_F(RowTest, DestroyedChildLeavesAndANewLayoutItemCounts) {
    Lay();
    children_[0]->Destroy();
    Lay();
    EXPECT_PLACEMENT(PlacementInParent(*children_[1]), 10, 5, 200, 40);
    // A frame in which nothing changes, so that the layout after it can only come from the new
    // child.
    Lay();
    Element& late = row_->CreateChild("Late");
    Lay();
    // A child without any layout item still takes a place, with size zero and the spacing before
    // it: 10 + 200 + 10 + 50 + 10 = 280.
    EXPECT_PLACEMENT(PlacementInParent(late), 280, 5, 0, 0);
    // Adding a component that reports sizes must trigger a layout too. Four characters ask for 40
    // × 20.
    late.AddComponent<uitest::FixedAdvanceText>().SetText("abcd");
    Lay();
    EXPECT_PLACEMENT(PlacementInParent(late), 280, 5, 40, 20);
}

// A chain inside a child of another chain: the outer one resizes the child, and the inner one,
// stretched over it, follows in the same frame.
TEST_F(RowTest, NestedChainFollowsTheOuterOneInTheSameFrame) {
    Element& inner = children_[0]->CreateChild("Inner");
    // Anchored to all four corners with no size difference, the inner row always has its parent's
    // size.
    inner.SetAnchors({0, 0}, {1, 1});
    inner.SetSizeDelta({0, 0});
    auto& innerRow = inner.AddComponent<HorizontalLayoutGroup>();
    innerRow.SetChildAlignment(TextAnchor::MiddleCenter);
    innerRow.SetChildForceExpandWidth(false);
    innerRow.SetChildForceExpandHeight(false);
    Element& badge = inner.CreateChild("Badge");
    Sized(badge, {-1, 20}, {-1, 10});
    Lay();
    // Centred in 100 × 40: (100 - 20) / 2 = 40 and (40 - 10) / 2 = 15. Widening the outer child to
    // 160 moves the badge to 70.
    EXPECT_PLACEMENT(PlacementInParent(badge), 40, 15, 20, 10);
    items_[0]->SetPreferredWidth(160);
    Lay();
    EXPECT_PLACEMENT(PlacementInParent(badge), 70, 15, 20, 10);
}

TEST_F(RowTest, CopyOfTheRowIsLaidOutOnItsOwn) {
    Lay();
    Element& copy = row_->Instantiate(canvasElement_);
    copy.SetSizeDelta({450, 100});
    Lay();
    // Right-aligned, each row starts after its free space: 50 in the copy, 100 in the original.
    group_->SetChildAlignment(TextAnchor::UpperRight);
    copy.GetComponent<HorizontalLayoutGroup>()->SetChildAlignment(TextAnchor::UpperRight);
    Lay();
    EXPECT_PLACEMENT(PlacementInParent(*copy.child(0)), 60, 5, 100, 40);
    EXPECT_PLACEMENT(PlacementInParent(*children_[0]), 110, 5, 100, 40);
    EXPECT_EQ(copy.GetComponent<HorizontalLayoutGroup>()->rectChildren().size(), 3u);
    // The copy must list its own children; pointers taken over from the original would make it
    // arrange the wrong row.
    EXPECT_EQ(copy.GetComponent<HorizontalLayoutGroup>()->rectChildren()[0], copy.child(0));
}

TEST_F(RowTest, ForceRebuildLaysOutAtOnce) {
    // Called on a child, it lays out the row around it without a frame being stepped.
    LayoutRebuilder::ForceRebuild(*children_[2]);
    EXPECT_PLACEMENT(PlacementInParent(*children_[2]), 330, 5, 50, 40);
}

class ColumnTest : public UiScene {};

TEST_F(ColumnTest, StacksDownwardsAlignedToTheBottom) {
    Element& column = Box("Column", {300, 200});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({5, 5, 10, 0});
    group.SetSpacing(5);
    group.SetChildAlignment(TextAnchor::LowerCenter);
    group.SetChildForceExpandHeight(false);
    Element& a = column.CreateChild("A");
    Sized(a, {}, {-1, 30});
    Element& b = column.CreateChild("B");
    Sized(b, {-1, 100}, {-1, 60});
    engine_.Step();
    // Free height: 200 - (10 + 30 + 5 + 60) = 95, all of it above the children.
    EXPECT_PLACEMENT(PlacementInParent(a), 5, 105, 290, 30);
    EXPECT_PLACEMENT(PlacementInParent(b), 5, 140, 290, 60);
}

// A column of two rows of labels, the column sized to what it holds: sizes go up from the
// labels, positions come down from the column.
TEST_F(ColumnTest, NestedGroupsAndFitterComputeChildrenFirst) {
    Element& column = Box("Column", {10, 10});
    // With the pivot in the upper-left corner, the column grows to the right and downwards when
    // the fitter resizes it.
    column.SetPivot({0, 1});
    auto& vertical = column.AddComponent<VerticalLayoutGroup>();
    vertical.SetPadding({4, 4, 4, 4});
    vertical.SetSpacing(2);
    vertical.SetChildForceExpandHeight(false);
    vertical.SetChildForceExpandWidth(false);
    auto& fitter = column.AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<uitest::FixedAdvanceText*> labels;
    for (int r = 0; r < 2; ++r) {
        Element& row = column.CreateChild("Row" + std::to_string(r));
        auto& horizontal = row.AddComponent<HorizontalLayoutGroup>();
        horizontal.SetSpacing(3);
        horizontal.SetChildForceExpandWidth(false);
        // Labels are collected row by row: 0 and 1 belong to the first row, 2 and 3 to the second.
        for (int i = 0; i < 2; ++i) labels.push_back(&row.CreateChild("Label").AddComponent<uitest::FixedAdvanceText>());
    }
    labels[0]->SetText("ab");     // 20
    labels[1]->SetText("cdef");   // 40
    labels[2]->SetText("g");      // 10
    labels[3]->SetText("hijklm"); // 60
    engine_.Step();
    // Rows: 20 + 3 + 40 = 63 and 10 + 3 + 60 = 73 wide, 20 high.
    EXPECT_NEAR(column.size().x, 4 + 73 + 4, 0.01f);
    EXPECT_NEAR(column.size().y, 4 + 20 + 2 + 20 + 4, 0.01f);
    EXPECT_PLACEMENT(PlacementInParent(*column.child(0)), 4, 4, 63, 20);
    EXPECT_PLACEMENT(PlacementInParent(*column.child(1)), 4, 26, 73, 20);
    EXPECT_PLACEMENT(PlacementInParent(*column.child(1)->child(1)), 13, 0, 60, 20);

    // A longer label widens its row, and the column with it, in the next frame.
    labels[1]->SetText("cdefghijkl");  // 100
    engine_.Step();
    // The first row is now 20 + 3 + 100 = 123 wide and takes over from the second as the widest.
    EXPECT_NEAR(column.size().x, 4 + 123 + 4, 0.01f);
    EXPECT_PLACEMENT(PlacementInParent(*column.child(0)), 4, 4, 123, 20);
}

class GridTest : public UiScene {
protected:
    GridLayoutGroup& MakeGrid(Vec2 size, int children) {
        grid_ = &Box("Grid", size);
        auto& group = grid_->AddComponent<GridLayoutGroup>();
        group.SetCellSize({100, 50});
        group.SetSpacing({10, 5});
        // The odd 7 × 7 makes it plain that the grid, not the child, sets the size of a cell.
        for (int i = 0; i < children; ++i) Box("Cell" + std::to_string(i), {7, 7}, grid_);
        return group;
    }
    // Column and row of each child, from the cell it was placed in.
    std::vector<std::pair<int, int>> Cells() const {
        std::vector<std::pair<int, int>> cells;
        for (const auto& child : grid_->children()) {
            const auto p = PlacementInParent(*child);
            // One cell and its gap take 110 × 55, so dividing by that gives the index, and
            // rounding absorbs float error. This holds only while the block of cells begins at
            // origin_.
            cells.emplace_back(static_cast<int>(std::lround((p.left - origin_.x) / 110)),
                               static_cast<int>(std::lround((p.top - origin_.y) / 55)));
        }
        return cells;
    }
    Element* grid_ = nullptr;
    Vec2 origin_{0, 0};
};

// The corner picks the cell where filling starts, not where the block sits. Two columns filled
// from the lower right still lie at the grid's upper left, so the first child is in column 1, row
// 2. The axis decides whether a row or a column is completed first.
TEST_F(GridTest, FillOrderAndCorners) {
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    struct Case {
        const char* name;
        C constraint;
        int count;
        K corner;
        A axis;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {"flexible: three of 100 + 10 fit in 340", C::Flexible, 0, K::UpperLeft, A::Horizontal,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"two columns from the lower right", C::FixedColumnCount, 2, K::LowerRight, A::Horizontal,
         {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {1, 0}}},
        {"two rows filled column by column", C::FixedRowCount, 2, K::UpperLeft, A::Vertical,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {"three columns from the upper right", C::FixedColumnCount, 3, K::UpperRight, A::Horizontal,
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.scenes().LoadSceneNow("UiTest");
        auto& group = MakeGrid({340, 400}, 5);
        group.SetConstraint(c.constraint);
        // A count of 0 leaves the group's own count alone, as the flexible case has no use for
        // one.
        if (c.count) group.SetConstraintCount(c.count);
        group.SetStartCorner(c.corner);
        group.SetStartAxis(c.axis);
        engine_.Step();
        EXPECT_EQ(Cells(), c.cells);
        const auto first = PlacementInParent(*grid_->child(0));
        EXPECT_NEAR(first.width, 100, 0.01f);
        EXPECT_NEAR(first.height, 50, 0.01f);
    }
}

TEST_F(GridTest, CentredBlockAndPreferredSizeThroughAFitter) {
    auto& group = MakeGrid({500, 300}, 5);
    group.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    group.SetConstraintCount(3);
    group.SetPadding({10, 10, 20, 20});
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    engine_.Step();
    // The block is 320 × 105; centred in 500 × 300 with the padding it starts at (90, 97.5).
    EXPECT_PLACEMENT(PlacementInParent(*grid_->child(0)), 90, 97.5f, 100, 50);
    // The fifth child is in column 1, row 1: 90 + 110 = 200 and 97.5 + 55 = 152.5.
    EXPECT_PLACEMENT(PlacementInParent(*grid_->child(4)), 200, 152.5f, 100, 50);

    auto& fitter = grid_->AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::MinSize);
    engine_.Step();
    // The block plus padding: 320 + 20 = 340 and 105 + 40 = 145. No free space is left for
    // centring, so the first cell moves to the padding at (10, 20).
    EXPECT_NEAR(grid_->size().x, 340, 0.01f);
    EXPECT_NEAR(grid_->size().y, 145, 0.01f);
    EXPECT_PLACEMENT(PlacementInParent(*grid_->child(0)), 10, 20, 100, 50);
}

class FitterTest : public UiScene {};

TEST_F(FitterTest, FitModesPerAxis) {
    using M = ContentSizeFitter::FitMode;
    // The label holds five characters, so it prefers 50 × 20. An unconstrained axis keeps the 33
    // or 77 it was built with, which shows that the axes are fitted independently.
    struct Case { M horizontal, vertical; Vec2 size; } cases[] = {
        {M::PreferredSize, M::PreferredSize, {50, 20}},
        {M::MinSize, M::Unconstrained, {10, 77}},
        {M::Unconstrained, M::PreferredSize, {33, 20}},
    };
    for (const auto& c : cases) {
        engine_.scenes().LoadSceneNow("UiTest");
        Element& label = Box("Label", {33, 77});
        label.AddComponent<uitest::FixedAdvanceText>().SetText("hello");
        auto& fitter = label.AddComponent<ContentSizeFitter>();
        fitter.SetHorizontalFit(c.horizontal);
        fitter.SetVerticalFit(c.vertical);
        engine_.Step();
        EXPECT_NEAR(label.size().x, c.size.x, 0.01f);
        EXPECT_NEAR(label.size().y, c.size.y, 0.01f);
    }
}

TEST_F(FitterTest, LabelResizesWhenItsTextChanges) {
    Element& label = Box("Label", {1, 1});
    auto& text = label.AddComponent<uitest::FixedAdvanceText>();
    label.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    text.SetText("abc");
    // The first frame settles the size, so the second check depends on the text change alone
    // causing a new layout.
    engine_.Step();
    EXPECT_NEAR(label.size().x, 30, 0.01f);
    text.SetText("abcdefg");
    engine_.Step();
    EXPECT_NEAR(label.size().x, 70, 0.01f);
}

TEST_F(FitterTest, LayoutElementOfHigherPriorityWins) {
    Element& label = Box("Label", {1, 1});
    label.AddComponent<uitest::FixedAdvanceText>().SetText("abc");
    auto& item = label.AddComponent<LayoutElement>();
    item.SetPreferredWidth(12);
    label.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    engine_.Step();
    // Both components offer a width, 12 and 30, and the layout element wins at its default
    // priority. Lowering it to -1 puts it below the text, and that change alone has to trigger the
    // new fit.
    EXPECT_NEAR(label.size().x, 12, 0.01f);
    item.SetLayoutPriority(-1);
    engine_.Step();
    EXPECT_NEAR(label.size().x, 30, 0.01f);
}
