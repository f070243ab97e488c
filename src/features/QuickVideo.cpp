/*
 * Offers coins for watching a video: the ads controller receives a callback, and the coins are
 * given only when it reports true.
 */
#include "features/QuickVideo.h"

#include "core/GameController.h"
#include "engine/core/Element.h"
#include "services/AdsController.h"
#include "services/PlayFabLogin.h"

namespace Lexilink {

void QuickVideo::open() {
    if (thisObj) thisObj->SetActive(true);
}

void QuickVideo::watchAVideo() {
    // The callback holds this component's pointer, so the component has to outlive the video.
    if (AdsController* ads = AdsController::Instance()) ads->showAdd([this](bool result) { watch_Video_(result); });
}

void QuickVideo::watch_Video_(bool result) {
    if (!result) return;
    // Supplies the default price when no login object exists; it is declared out here so that the
    // reference below stays valid.
    const PlayFabLogin defaults;
    const PlayFabLogin& economy = PlayFabLogin::Exists() ? *PlayFabLogin::Instance() : defaults;
    if (GameController* game = GameController::Instance()) game->GiveCoins(economy.Video_Price, "Video_Reward");
}

void QuickVideo::exit() {
    // The condition is optional, so it is checked for being set before it is called.
    if (awayFromMainScreen && awayFromMainScreen())
        if (AdsController* ads = AdsController::Instance()) ads->showBannerAds();
    if (thisObj) thisObj->SetActive(false);
}

void QuickVideo::OnCloned(const engine::CloneMap& map) { thisObj = map.Remap(thisObj); }

}  // namespace Lexilink
