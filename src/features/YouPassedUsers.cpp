/*
 * Shows a popup once for each milestone level passed and pays its reward on collecting. OnEnable
 * reads passedLevel from the game controller: zero hides the popup, any other value goes to
 * calculate, which picks the reward and a random count, clears passedLevel and fills the texts.
 * collect pays from the same reward_Coin that calculate put on the label, so both must keep using
 * that field.
 */
#include "features/YouPassedUsers.h"

#include <string_view>

#include "core/GameController.h"
#include "core/GameTexts.h"
#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "core/StoredLanguage.h"

namespace Lexilink {

namespace {

struct Milestone {
    int32_t level, reward, countFrom;
};

// The count's thousands are drawn from countFrom to countFrom + 4.
constexpr Milestone kMilestones[] = {
    {70, 200, 10}, {200, 350, 25}, {410, 500, 55}, {700, 700, 90}, {1100, 1000, 140}, {1600, 1500, 210}, {2200, 2500, 430},
};

int RandomInclusive(int lo, int hi) {
    engine::Platform* platform = engine::Platform::Current();
    // Range is handed hi + 1 so that hi itself can come up. With no platform the result is lo, so
    // level 70 gives 10 and 100.
    return platform ? platform->random().Range(lo, hi + 1) : lo;
}

}  // namespace

void YouPassedUsers::OnEnable() {
    GameController* game = GameController::Instance();
    if (game && game->passedLevel != 0) calculate(game->passedLevel);
    else if (thisgObj) thisgObj->SetActive(false);
}

void YouPassedUsers::calculate(int32_t passedLevel) {
    // A level outside the table leaves the reward and both numbers as they were.
    for (const Milestone& milestone : kMilestones) {
        if (milestone.level != passedLevel) continue;
        reward_Coin = milestone.reward;
        randomNumber_1 = RandomInclusive(milestone.countFrom, milestone.countFrom + 4);
        // Starting at 100 keeps three digits behind the point, so 12 and 345 show as 12.345.
        randomNumber_2 = RandomInclusive(100, 999);
        break;
    }
    // Clearing the level keeps the next OnEnable from showing this milestone again.
    if (GameController* game = GameController::Instance()) game->passedLevel = 0;

    const std::optional<std::string> language = StoredLanguage();
    if (language && countText)
        countText->SetText(std::to_string(randomNumber_1) + "." + std::to_string(randomNumber_2));
    const GameTexts& texts = GameTexts::Current();
    auto text = [&](std::string_view key) { return texts.Text(language.value_or(""), "passedUsers", key); };
    if (const auto message = text("message"); message && second_Text) second_Text->SetText(std::string(*message));
    // Without a label of its own a language keeps the built message and button, but the reward
    // line always names the amount that collecting pays.
    if (reward_Text) reward_Text->SetText(std::string(text("label").value_or("+")) + std::to_string(reward_Coin));
    if (const auto button = text("button"); button && okText) okText->SetText(std::string(*button));
}

void YouPassedUsers::collect() {
    // The collect button pays the amount the popup shows.
    if (GameController* game = GameController::Instance()) game->GiveCoins(reward_Coin, "YouPassedUsers");
    if (thisgObj) thisgObj->SetActive(false);
}

void YouPassedUsers::OnCloned(const engine::CloneMap& map) {
    thisgObj = map.Remap(thisgObj);
    countText = map.Remap(countText);
    okText = map.Remap(okText);
    second_Text = map.Remap(second_Text);
    reward_Text = map.Remap(reward_Text);
}

}  // namespace Lexilink
