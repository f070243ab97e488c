// An idle coin that spins now and then: frames 2 to 11 of the coin animation at 0.06 s each,
// then a 6 s rest, for as long as it is active.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace Lexilink {

class CoinAnimation_Spin : public engine::ComponentBase<CoinAnimation_Spin> {
public:
    static constexpr double kFrameSeconds = 0.06;
    static constexpr double kRestSeconds = 6;

    engine::Image* coin_Image = nullptr;

    // Starts (again) whenever the coin becomes active.
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Spin();
};

}  // namespace Lexilink
