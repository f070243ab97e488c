// The cloud player data controller. Here: the game economy (coin prices and rewards, cached in the
// preference store for offline starts), the interstitial intervals and the pending back-end bonus.
#pragma once

#include <cstdint>
#include <string>

#include "core/SingletonComponent.h"

namespace Lexilink {

class PlayFabLogin : public SingletonComponent<PlayFabLogin> {
public:
    int32_t hint_Price = 100;
    int32_t multiHint_Price = 300;
    int32_t CategoryFinish_Price = 200;
    int32_t DailyBonusFirstDay_Price = 200;
    int32_t ExtraWord_Price = 30;
    int32_t LevelComplete_Price = 30;
    int32_t Video_Price = 50;
    int32_t Tutorial_Price = 300;
    int32_t AwardCoins_Price = 1;
    int32_t PassedUsers_Price = 100;

    // Interstitial intervals in completed levels, set only by the remote configuration.
    int32_t Untill_6Letter_AdsCount = 100;
    int32_t Untill_7Letter_AdsCount = 100;
    int32_t Untill_8Letter_AdsCount = 100;

    // The player's back-end identifier once signed in (empty before); the support mail names it.
    std::string playfabIdString;

    // Coins granted through the back-end, paid by the game controller at its start.
    int32_t bonus_Coin_Playfab = 0;

    // Registers; without internet reachability the cached economy is loaded.
    void Awake() override;

    // Copies every cached price that exists in the preference store into its field.
    void LoadCachedEconomy();
    // Stores the ten prices (in field order) under their field names and flushes once.
    void StoreEconomy(int32_t hint, int32_t multiHint, int32_t categoryFinish, int32_t dailyBonusFirstDay,
                      int32_t extraWord, int32_t levelComplete, int32_t video, int32_t tutorial, int32_t awardCoins,
                      int32_t passedUsers);
};

}  // namespace Lexilink
