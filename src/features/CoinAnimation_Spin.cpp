/*
 * Loops a picture sequence on an image: OnEnable starts Spin only with an image set, because Spin
 * uses it unchecked.
 */
#include "features/CoinAnimation_Spin.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Lexilink {

void CoinAnimation_Spin::OnEnable() {
    if (coin_Image) StartRoutine(Spin());
}

engine::Routine CoinAnimation_Spin::Spin() {
    for (;;) {
        // Under reduced motion the coin rests on its face.
        for (int frame = 2; frame <= 11 && !engine::tween::Tween::reducedMotion; ++frame) {
            coin_Image->SetPicture("CoinAnimation/coin animation" + std::to_string(frame));
            co_await engine::WaitForSeconds(kFrameSeconds);
        }
        // This wait stays outside the frame loop: with reduced motion no frame is shown, and it
        // alone keeps the endless loop yielding.
        co_await engine::WaitForSeconds(kRestSeconds);
    }
}

void CoinAnimation_Spin::OnCloned(const engine::CloneMap& map) { coin_Image = map.Remap(coin_Image); }

}  // namespace Lexilink
