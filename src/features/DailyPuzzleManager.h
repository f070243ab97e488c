// Runs the daily puzzle: its release, its lock and the move to and from its scene.
#pragma once

#include "core/SingletonComponent.h"

namespace Lexilink {

class DailyPuzzleManager : public SingletonComponent<DailyPuzzleManager> {
public:
    // Set just before a daily puzzle scene loads, cleared when the player leaves it.
    bool isDailyPuzzle = false;
};

}  // namespace Lexilink
