#include "services/PlayFabLogin.h"

#include <utility>

#include "engine/platform/Platform.h"

namespace Lexilink {

namespace {

template <typename F>
void ForEachPrice(PlayFabLogin& economy, F&& visit) {
    visit("hint_Price", economy.hint_Price);
    visit("multiHint_Price", economy.multiHint_Price);
    visit("CategoryFinish_Price", economy.CategoryFinish_Price);
    visit("DailyBonusFirstDay_Price", economy.DailyBonusFirstDay_Price);
    visit("ExtraWord_Price", economy.ExtraWord_Price);
    visit("LevelComplete_Price", economy.LevelComplete_Price);
    visit("Video_Price", economy.Video_Price);
    visit("Tutorial_Price", economy.Tutorial_Price);
    visit("AwardCoins_Price", economy.AwardCoins_Price);
    visit("PassedUsers_Price", economy.PassedUsers_Price);
}

}  // namespace

void PlayFabLogin::Awake() {
    SetInstance();
    engine::Platform* platform = engine::Platform::Current();
    if (platform && !platform->device().IsInternetReachable()) LoadCachedEconomy();
}

void PlayFabLogin::LoadCachedEconomy() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    auto& prefs = platform->prefs();
    ForEachPrice(*this, [&prefs](const char* key, int32_t& field) {
        if (prefs.HasKey(key)) field = prefs.GetInt(key, field);
    });
}

void PlayFabLogin::StoreEconomy(int32_t hint, int32_t multiHint, int32_t categoryFinish, int32_t dailyBonusFirstDay,
                                int32_t extraWord, int32_t levelComplete, int32_t video, int32_t tutorial,
                                int32_t awardCoins, int32_t passedUsers) {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    auto& prefs = platform->prefs();
    const std::pair<const char*, int32_t> values[] = {
        {"hint_Price", hint},           {"multiHint_Price", multiHint},   {"CategoryFinish_Price", categoryFinish},
        {"DailyBonusFirstDay_Price", dailyBonusFirstDay}, {"ExtraWord_Price", extraWord},
        {"LevelComplete_Price", levelComplete}, {"Video_Price", video}, {"Tutorial_Price", tutorial},
        {"AwardCoins_Price", awardCoins}, {"PassedUsers_Price", passedUsers},
    };
    for (const auto& [key, value] : values) prefs.SetInt(key, value);
    prefs.Save();
}

}  // namespace Lexilink
