/*
 * Prepares the popup each time it is enabled, choosing the reward from the current level and then
 * writing the texts in the stored language. The order matters, because the reward line shows the
 * amount just chosen. The same field is paid out on closing, which keeps the sum shown and the sum
 * paid equal.
 */
#include "features/CategoryFinish_Reward.h"

#include <string_view>

#include "core/GameController.h"
#include "core/GameTexts.h"
#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "core/StoredLanguage.h"

namespace Lexilink {

// Only an exact level number matches: 81 gives 125, while 82 gives 0, meaning no reward of its
// own.
int32_t CategoryFinish_Reward::RewardForLevel(int32_t n) {
    static constexpr std::pair<int32_t, int32_t> kTable[] = {
        {21, 100},  {81, 125},  {161, 150}, {241, 175}, {321, 200}, {401, 250}, {481, 275},
        {561, 300}, {641, 325}, {721, 350}, {801, 375}, {881, 400}, {961, 500}, {1021, 525},
    };
    for (const auto& [level, amount] : kTable)
        if (level == n) return amount;
    return 0;
}

void CategoryFinish_Reward::OnEnable() {
    set_Reward();
    set_byLanguage();
}

void CategoryFinish_Reward::set_Reward() {
    GameController* game = GameController::Instance();
    const ActiveLevel* level = game ? game->CurrentActiveLevel() : nullptr;
    if (!level || !level->levelData) return;
    // An amount of 0 leaves `reward` as it was, so the scene's value stands until a listed level
    // replaces it.
    if (const int32_t amount = RewardForLevel(level->levelData->GameLevelNumber)) reward = amount;
}

void CategoryFinish_Reward::set_byLanguage() {
    const std::string language = StoredLanguage().value_or("");
    const GameTexts& texts = GameTexts::Current();
    auto text = [&](std::string_view key) { return texts.Text(language, "category", key); };
    if (const auto message = text("message"); message && first_Text) first_Text->SetText(std::string(*message));
    // Without a label of its own a language keeps the built message and button, but the reward
    // line always names the amount that collecting pays.
    if (second_Text) second_Text->SetText(std::string(text("label").value_or("+")) + std::to_string(reward));
    // Written only if the language has the text, so a missing one leaves the button as built.
    if (const auto button = text("button"); button && third_Text) third_Text->SetText(std::string(*button));
}

void CategoryFinish_Reward::close() {
    // The collect button pays the amount the popup shows.
    if (GameController* game = GameController::Instance()) game->GiveCoins(reward, "CategoryFinish");
    // The popup is hidden even when there is no game controller to pay the coins.
    if (thisgObj) thisgObj->SetActive(false);
}

// A copied popup must write to its own texts and hide itself, not the one it was copied from.
void CategoryFinish_Reward::OnCloned(const engine::CloneMap& map) {
    first_Text = map.Remap(first_Text);
    second_Text = map.Remap(second_Text);
    third_Text = map.Remap(third_Text);
    thisgObj = map.Remap(thisgObj);
}

}  // namespace Lexilink
