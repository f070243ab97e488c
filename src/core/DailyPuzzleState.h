// What the game controller needs of the daily puzzle manager: whether the scene plays the daily
// puzzle, and to lock today's puzzle once it is finished.
#pragma once

namespace Lexilink {

class DailyPuzzleState {
public:
    virtual bool IsDailyPuzzle() const = 0;
    virtual void Lock_Puzzle() = 0;

protected:
    ~DailyPuzzleState() = default;
};

}  // namespace Lexilink
