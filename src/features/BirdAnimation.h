// A decorative bird that beats its wings and flies back and forth between two places.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace Lexilink {

class BirdAnimation : public engine::ComponentBase<BirdAnimation> {
public:
    static constexpr int32_t kFrames = 8;
    static constexpr float kFrameWidth = 256;

    // ---- Set in the scene ----
    engine::Image* birdObj = nullptr;
    std::string birdName = "blue";
    // The picture's height for each frame number (entry 0 is not used).
    std::vector<int32_t> birdSize_List{226, 240, 192, 84, 125, 157, 144, 137, 163};
    int32_t firstDelay = 0;
    int32_t generalDelay = 15;
    // Two rotations and two positions, each an x, y, z triple. The interface turns only about
    // z; a turn of 180 degrees about y mirrors the bird left to right.
    std::vector<int32_t> rotateList{0, 0, 0, 0, 180, 0};
    std::vector<int32_t> positionList{0, 0, 0, 0, 0, 0};

    void Start() override;

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine wingFrames();
    engine::Routine flight();
    void TurnTo(size_t first);
    void FlyTo(size_t first);
};

}  // namespace Lexilink
