// What the game controller needs of the advert controller: a rewarded video whose callback hears
// whether the reward was earned, and the interstitial pacing told of each completed level.
#pragma once

#include <cstdint>
#include <functional>

namespace Lexilink {

class LevelAdverts {
public:
    using RewardCallback = std::function<void(bool)>;

    // Shows the loaded rewarded video; the callback hears true when the reward is earned.
    virtual void showAdd(RewardCallback callback) = 0;
    // A level was completed: the interval is checked and, on every adsCount-th level, the
    // interstitial is shown and the next one requested.
    virtual void OnLevelCompleted(int32_t gameLevelNumber) = 0;

protected:
    ~LevelAdverts() = default;
};

}  // namespace Lexilink
