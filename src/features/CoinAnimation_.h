// Coins flying from a reward to the coin counter along a curve, with a pile of coins shown at
// the start; afterwards the coins hide and wait at the start again.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Element;
}

namespace Lexilink {

class CoinAnimation_ : public engine::ComponentBase<CoinAnimation_> {
public:
    engine::Element* gidilecekAltın = nullptr;  // where the coins go: the coin counter
    engine::Element* cıkışAltını = nullptr;     // where they start
    std::vector<engine::Element*> gidecekAltınlar_List;
    engine::Element* coinStack = nullptr;

    static constexpr float kFlightSeconds = 1.3f;

    void run_Animation();
    // Whether a flight is under way.
    bool running() const { return static_cast<bool>(running_); }

    // The point at t (0..1) of a Catmull-Rom curve through the points, at even time per segment.
    static engine::Vec2 PathPoint(const std::vector<engine::Vec2>& points, float t);

    void OnCloned(const engine::CloneMap& map) override;
    // A panel that closes stops the flight's routines where they are; without this the coins
    // would stay at the counter and the pile at the reward, and show on the next opening.
    void OnDisable() override;

private:
    engine::Routine coin_Animation();
    engine::Routine Fly(engine::Element* coin, std::vector<engine::Vec2> path);

    engine::RoutineHandle running_;
};

}  // namespace Lexilink
