/*
 * Runs two endless routines side by side on the same picture: one changes the wing frames, the
 * other turns the bird and sends it to each of two places in turn. They share only the bird's
 * element, one setting its size and the other its scale, rotation and position. Without a bird
 * neither is started.
 */
#include "features/BirdAnimation.h"

#include <cmath>

#include "board/UIAnimation.h"
#include "engine/core/Element.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "features/ChestAnimation.h"

namespace Lexilink {

namespace {

// A list too short for the index reads as 0, so incomplete scene lists never read out of bounds.
int32_t Entry(const std::vector<int32_t>& list, size_t index) { return index < list.size() ? list[index] : 0; }

}  // namespace

void BirdAnimation::Start() {
    if (!birdObj) return;
    StartRoutine(wingFrames());
    StartRoutine(flight());
}

engine::Routine BirdAnimation::wingFrames() {
    // Frames count from 1 to 8 and wrap: 8 % 8 + 1 is 1 again.
    for (int32_t frame = 1;; frame = frame % kFrames + 1) {
        // Under reduced motion the wings rest on the frame they show.
        while (engine::tween::Tween::reducedMotion) co_await engine::WaitForSeconds(0.1);
        engine::Element& bird = birdObj->element();
        bird.SetSizeDelta({kFrameWidth, static_cast<float>(Entry(birdSize_List, static_cast<size_t>(frame)))});
        birdObj->SetPicture("Kuslar/" + birdName + std::to_string(frame));
        co_await engine::WaitForSeconds(0.1);
    }
}

// `first` is where a triple begins, 0 or 3. For a y of 180, 180 / 90 = 2 mirrors the bird; 360
// gives 4 % 4 = 0 and does not.
void BirdAnimation::TurnTo(size_t first) {
    engine::Element& bird = birdObj->element();
    // Half a turn about y (or x) shows the bird's other side: a mirror on a flat interface.
    const bool mirrored = (std::abs(Entry(rotateList, first + 1)) / 90) % 4 == 2;
    const bool flipped = (std::abs(Entry(rotateList, first)) / 90) % 4 == 2;
    const engine::Vec3 scale = bird.localScale();
    // Taking the absolute scale first keeps repeated turns from flipping the sign back.
    bird.SetLocalScale({std::abs(scale.x) * (mirrored ? -1.0f : 1.0f), std::abs(scale.y) * (flipped ? -1.0f : 1.0f),
                        scale.z});
    Tween::RotateTo(bird, static_cast<float>(Entry(rotateList, first + 2)), 0.1f);
}

// Reads x and y only; the third number of the triple is not used.
void BirdAnimation::FlyTo(size_t first) {
    const engine::Vec2 to{static_cast<float>(Entry(positionList, first)),
                          static_cast<float>(Entry(positionList, first + 1))};
    Tween::MoveTo(birdObj->element(), to, 5.0f);
}

engine::Routine BirdAnimation::flight() {
    if (firstDelay != 0) co_await engine::WaitForSeconds(firstDelay);
    while (true) {
        TurnTo(0);
        co_await engine::WaitForSeconds(0.2);
        FlyTo(0);
        // Nothing waits for the move itself, so this delay alone sets when the bird turns back.
        co_await engine::WaitForSeconds(generalDelay);
        TurnTo(3);
        co_await engine::WaitForSeconds(0.2);
        FlyTo(3);
        co_await engine::WaitForSeconds(generalDelay);
    }
}

void BirdAnimation::OnCloned(const engine::CloneMap& map) { birdObj = map.Remap(birdObj); }

}  // namespace Lexilink
