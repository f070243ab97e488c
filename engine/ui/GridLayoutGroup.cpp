/*
 * Arranges children in equal cells; the setters only mark the layout dirty. The two input passes
 * turn the child count and the constraint into minimum and preferred sizes. For a flexible grid
 * the vertical one reads the element's width, so that width must be settled before it runs. The
 * horizontal layout pass then sizes the children, and the vertical one places them on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/LayoutUtility.h"

namespace engine {
namespace {
// Rounds up, so 7 children at 3 per line need 3 lines. A non-positive divisor gives the count
// itself instead of dividing by zero.
int CeilDiv(int count, int per) { return per <= 0 ? count : count / per + (count % per > 0 ? 1 : 0); }
}  // namespace

void GridLayoutGroup::SetCellSize(Vec2 size) {
    if (size == cellSize_) return;
    cellSize_ = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vec2 spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    SetDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner) {
    if (corner == startCorner_) return;
    startCorner_ = corner;
    SetDirty();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
    if (axis == startAxis_) return;
    startAxis_ = axis;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    if (constraint == constraint_) return;
    constraint_ = constraint;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // At least 1, since SetLayoutVertical divides by this count and takes remainders with it.
    count = std::max(1, count);
    if (count == constraintCount_) return;
    constraintCount_ = count;
    SetDirty();
}

// A line of n cells has only n - 1 gaps, so one spacing is added to the length before dividing.
// Without padding, a length of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 cells; the
// small extra keeps rounding error from losing the last one. A step of zero or less sets no limit,
// and the callers bound the result by the child count.
int GridLayoutGroup::CellsThatFit(float length, int axis) const {
    const float step = AxisOf(cellSize_, axis) + AxisOf(spacing_, axis);
    if (step <= 0) return INT_MAX;
    const float inner = length - PaddingAlong(axis) + AxisOf(spacing_, axis) + 0.001f;
    return std::max(1, static_cast<int>(std::floor(inner / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int count = static_cast<int>(rectChildren_.size());
    int minColumns = 0;
    int preferredColumns = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            minColumns = preferredColumns = CeilDiv(count, constraintCount_);
            break;
        case Constraint::Flexible:
            minColumns = 1;
            // Aims at a roughly square grid: 7 children prefer 3 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
            break;
    }
    const float step = cellSize_.x + spacing_.x;
    // Each column brings one gap, so the last is taken off again: 3 columns of 100 with gaps of 10
    // need 320.
    SetLayoutInputForAxis(padding().horizontal() + step * minColumns - spacing_.x,
                          padding().horizontal() + step * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minRows = CeilDiv(count, constraintCount_);
            break;
        case Constraint::FixedRowCount:
            minRows = constraintCount_;
            break;
        case Constraint::Flexible:
            minRows = CeilDiv(count, CellsThatFit(element().size().x, 0));
            break;
    }
    const float minSpace = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sizes first; positions need both axes and are set in the vertical pass.
    for (Element* child : rectChildren_) {
        child->SetAnchors({0, 1}, {0, 1});
        // With both anchors on one point, the size delta is the child's whole size.
        child->SetSizeDelta(cellSize_);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    // Also keeps the clamps below valid, as their upper bound must not fall under 1.
    if (count == 0) return;
    const Vec2 size = element().size();

    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX = CellsThatFit(size.x, 0);
        cellCountY = CellsThatFit(size.y, 1);
    }

    // The corner's value packs two flags: LowerRight is 3, giving 1 for right and 1 for lower, so
    // both axes are mirrored.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis = 0;
    int actualCellCountX = 0;
    int actualCellCountY = 0;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so that the block is aligned by its real extent: 2
        // children in a row with room for 5 take up 2 columns.
        actualCellCountX = std::clamp(cellCountX, 1, count);
        actualCellCountY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, count);
        actualCellCountX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }

    const Vec2 requiredSpace{actualCellCountX * cellSize_.x + (actualCellCountX - 1) * spacing_.x,
                             actualCellCountY * cellSize_.y + (actualCellCountY - 1) * spacing_.y};
    const Vec2 startOffset{StartOffset(0, requiredSpace.x), StartOffset(1, requiredSpace.y)};

    for (int i = 0; i < count; ++i) {
        int positionX = 0;
        int positionY = 0;
        if (startAxis_ == Axis::Horizontal) {
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        } else {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Mirrors within the used cells. With 3 columns, child 3 falls in column 0 of row 1, and
        // starting from a right-hand corner moves it to column 2.
        if (cornerX == 1) positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1) positionY = actualCellCountY - 1 - positionY;
        SetChildAlongAxis(*rectChildren_[i], 0, startOffset.x + (cellSize_.x + spacing_.x) * positionX, cellSize_.x);
        SetChildAlongAxis(*rectChildren_[i], 1, startOffset.y + (cellSize_.y + spacing_.y) * positionY, cellSize_.y);
    }
}

}  // namespace engine
