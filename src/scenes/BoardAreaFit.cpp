/*
 * Chooses where the board sits on the game screen and keeps it fitted as the screen changes. A
 * level becomes a shape in squares, each candidate room is scored by the square it allows, and the
 * winner's margins go to the board area and its follower. BoardAreaKeeper stores the shape from
 * Arrange and the content size it last measured; LateUpdate places the board again when that size
 * differs.
 */
#include "scenes/BoardAreaFit.h"

#include <algorithm>

#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "core/LevelData.h"
#include "core/WordData.h"
#include "engine/core/Element.h"
#include "engine/ui/Canvas.h"
#include "scenes/GameScreenLayout.h"

namespace Lexilink::BoardAreaFit {

std::vector<Room> Rooms(float width, float height) {
    using namespace GameScreenLayout;
    // Wide content gives up its right side to the wheel and needs just a small bottom margin;
    // otherwise the large margin is at the bottom.
    if (IsWide(width, height)) {
        const float right = WheelSideReserve(width, height);
        return {
            {kBoardSideInset, right, kBoardTopInset, kBoardSideInset},
            {kBoardColumnInset, right, kBoardTopBarInset, kBoardSideInset},
        };
    }
    return {
        {kBoardSideInset, kBoardSideInset, kBoardTopInset, kBoardBottomInset},
        {kBoardColumnInset, kBoardColumnInset, kBoardTopBarInset, kBoardBottomInset},
    };
}

Shape ShapeOf(const LevelData& level, int wordsPerColumn, int maxColumns) {
    if (level.LevelType() != LevelData::Type::List)
        return {std::max(1, static_cast<int>(level.BoardRows())), std::max(1, static_cast<int>(level.BoardCols()))};
    const std::vector<WordData>& words = level.Words();
    const int count = std::max(1, static_cast<int>(words.size()));
    const int perColumn = std::max(1, wordsPerColumn);
    // Rounds up, then caps: 12 words at 5 per column give 3 columns of 4 rows, while 20 words
    // capped at 3 columns give 7 rows, more than wordsPerColumn.
    const int columns = std::clamp((count + perColumn - 1) / perColumn, 1, std::max(1, maxColumns));
    const int rows = (count + columns - 1) / columns;
    // Starts with the gaps: 3 columns whose longest words have 5, 6 and 4 letters measure 2 + 15 =
    // 17 across.
    int across = columns - 1;
    for (int c = 0; c < columns; ++c) {
        int longest = 1;
        for (int r = 0; r < rows; ++r) {
            // Words run down one column after another; 7 words in 2 columns of 4 leave index 7
            // empty, hence the bound check.
            const size_t i = static_cast<size_t>(c * rows + r);
            if (i < words.size()) longest = std::max(longest, words[i].Length());
        }
        across += longest;
    }
    return {rows, across};
}

float SquareSize(const Room& room, Shape shape, float width, float height, float spacing, float maxSquare) {
    const float w = width - room.left - room.right;
    const float h = height - room.top - room.bottom;
    const float rows = static_cast<float>(std::max(1, shape.rows));
    const float cols = static_cast<float>(std::max(1, shape.cols));
    // The squares share the length with one gap fewer: 5 rows in 1000 units at spacing 10 get
    // (1000 - 40) / 5 = 192. A room smaller than its gaps gives 0 instead of a negative side.
    return std::max(0.0f, std::min({maxSquare, (h - spacing * (rows - 1)) / rows, (w - spacing * (cols - 1)) / cols}));
}

Room BestRoom(Shape shape, float width, float height, float spacing, float maxSquare) {
    const std::vector<Room> rooms = Rooms(width, height);
    Room best = rooms.front();
    float bestSize = SquareSize(best, shape, width, height, spacing, maxSquare);
    for (const Room& room : rooms) {
        const float size = SquareSize(room, shape, width, height, spacing, maxSquare);
        // A later room must win by more than half a unit, so near ties keep the preferred one.
        if (size > bestSize + 0.5f) {
            best = room;
            bestSize = size;
        }
    }
    return best;
}

namespace {

void SetInsets(engine::Element& e, const Room& room, float grow) {
    e.SetAnchors({0, 0}, {1, 1});
    e.SetPivot({0.5f, 0.5f});
    // With the anchors on the parent's corners, margins of 20 left and 100 right move the centre
    // by -40 and take 120 off the width. grow is split between two sides, so 40 adds 20 to each.
    e.SetAnchoredPosition({(room.left - room.right) / 2, (room.bottom - room.top) / 2});
    e.SetSizeDelta({-(room.left + room.right) + grow, -(room.top + room.bottom) + grow});
}

}  // namespace

void Apply(engine::Element& screen, engine::Element& boardArea, engine::Element* follower, float followerMargin,
           Shape shape, float spacing, float maxSquare) {
    const engine::Vec2 size = screen.size();
    const Room room = BestRoom(shape, size.x, size.y, spacing, maxSquare);
    SetInsets(boardArea, room, 0);
    if (follower) SetInsets(*follower, room, followerMargin);
    if (engine::Canvas* canvas = engine::Canvas::Of(screen)) canvas->UpdateLayout();
}

}  // namespace Lexilink::BoardAreaFit

namespace Lexilink {

void BoardAreaKeeper::Arrange(const LevelData& level) {
    shape_ = list ? BoardAreaFit::ShapeOf(level, list->preferredWordsPerColumn, list->maxNumberOfColumns)
                  : BoardAreaFit::ShapeOf(level, 5, 3);
    arranged_ = true;
    ApplyShape();
}

void BoardAreaKeeper::ApplyShape() {
    engine::Element* content = element().parent();
    if (!content) return;
    // The content's own size follows the banner strip and the window: lay it out first so the
    // board is measured against what shows this frame.
    if (engine::Canvas* canvas = engine::Canvas::Of(element())) canvas->UpdateLayout();
    const float spacing = grid ? grid->cellSpacing : 10.0f;
    const float maxSquare = grid ? grid->maxCellSize : 200.0f;
    BoardAreaFit::Apply(*content, element(), follower, followerMargin, shape_, spacing, maxSquare);
    measured_ = content->size();
}

void BoardAreaKeeper::LateUpdate() {
    if (!arranged_) return;
    engine::Element* content = element().parent();
    if (!content || content->size() == measured_) return;
    ApplyShape();
    if (grid) grid->FitSquaresToArea();
}

}  // namespace Lexilink
