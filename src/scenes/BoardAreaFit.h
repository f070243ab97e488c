// The game screen's board takes whichever room gives its squares the most size: the full width
// under the back button's row, or the taller column between the side controls reaching up to
// the top bar. A wide board wins the first, a tall one the second.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Element;
}

namespace Lexilink {

class LevelData;
class WordBoardGrid;
class WordBoardList;

namespace BoardAreaFit {

// Distances of a room from the edges of the screen's content, in canvas units.
struct Room {
    float left, right, top, bottom;
};

// A board measured in squares: a crossword's rows and columns, or a word list's longest column
// of words and its letters across (one square of gap between columns).
struct Shape {
    int rows = 1;
    int cols = 1;
};

// The rooms the board may take on a content of `width` × `height`, in order of preference when
// they give the same square: beside the wheel side on a wide content, above it otherwise.
std::vector<Room> Rooms(float width, float height);

// The shape of a level's board; `wordsPerColumn` and `maxColumns` as the word list arranges them.
Shape ShapeOf(const LevelData& level, int wordsPerColumn, int maxColumns);

// The side of one square of `shape` in `room` of a screen content of `width` × `height`.
float SquareSize(const Room& room, Shape shape, float width, float height, float spacing, float maxSquare);

// The room of `Rooms(width, height)` with the largest square.
Room BestRoom(Shape shape, float width, float height, float spacing, float maxSquare);

// Sets `boardArea` (a child of `screen`) to the best room for `shape`, and `follower` (the hint
// overlay, if any) to the same rectangle grown by `followerMargin`.
void Apply(engine::Element& screen, engine::Element& boardArea, engine::Element* follower, float followerMargin,
           Shape shape, float spacing, float maxSquare);

}  // namespace BoardAreaFit

// On the board's area: gives it the best room as each level opens, and again whenever the
// screen's content changes size (a banner strip arriving, the window resized), fitting the
// crossword's squares to the new room.
class BoardAreaKeeper : public engine::ComponentBase<BoardAreaKeeper> {
public:
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
    engine::Element* follower = nullptr;  // the hint overlay
    float followerMargin = 40;

    void Arrange(const LevelData& level);
    void LateUpdate() override;

private:
    void ApplyShape();

    BoardAreaFit::Shape shape_;
    bool arranged_ = false;
    engine::Vec2 measured_{};
};

}  // namespace Lexilink
