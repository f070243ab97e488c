#include "features/CategoryFinish_Reward.h"

#include <string_view>

#include "core/GameController.h"
#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "features/StoredLanguage.h"

namespace Lexilink {

namespace {

struct CategoryTexts {
    std::string_view code, message, label, button;
};

constexpr CategoryTexts kTexts[] = {
    {"TR", "Bir kategoriyi tamamladın, tebrikler!", "Ödül : +", "Topla!"},
    {"EN", "You've completed a category, congratulations!", "Reward: +", "Collect!"},
    {"AZ", "Bir kateqoriyanı bitirdiniz, təbrik edirəz!", "Mükafat: +", "Topla!"},
    {"RU", "Вы закончили категорию, поздравляем!", "Награда: +", "собирать!"},
    {"ES", "Has completado una categoría, ¡felicidades!", "Recompensa: +", "Recoger!"},
    {"PT", "Você completou uma categoria, parabéns!", "Recompensa: +", "Coletar!"},
    {"YU", "Έχετε ολοκληρώσει μια κατηγορία, συγχαρητήρια!", "Ανταμοιβή: +", "Συλλέγω!"},
    {"BU", "Завършихте категория, поздравления!", "Награда: +", "събирам!"},
    {"Lİ", "Baigėte kategoriją, sveikinu!", "Atlygis: +", "Aš renku!"},
    {"MA", "Befejezte a kategóriát, gratulálok!", "Jutalom: +", "Gyűjtök!"},
};

}  // namespace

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
    if (const int32_t amount = RewardForLevel(level->levelData->GameLevelNumber)) reward = amount;
}

void CategoryFinish_Reward::set_byLanguage() {
    const std::optional<std::string> language = StoredLanguage();
    for (const CategoryTexts& texts : kTexts) {
        if (!language || *language != texts.code) continue;
        if (first_Text) first_Text->SetText(std::string(texts.message));
        if (second_Text) second_Text->SetText(std::string(texts.label) + std::to_string(reward));
        if (third_Text) third_Text->SetText(std::string(texts.button));
        return;
    }
    // Without texts of its own a language keeps the built message and button, but the reward
    // line always names the amount that collecting pays.
    if (second_Text) second_Text->SetText("+" + std::to_string(reward));
}

void CategoryFinish_Reward::close() {
    // The collect button pays the amount the popup shows.
    if (GameController* game = GameController::Instance()) game->GiveCoins(reward, "CategoryFinish");
    if (thisgObj) thisgObj->SetActive(false);
}

void CategoryFinish_Reward::OnCloned(const engine::CloneMap& map) {
    first_Text = map.Remap(first_Text);
    second_Text = map.Remap(second_Text);
    third_Text = map.Remap(third_Text);
    thisgObj = map.Remap(thisgObj);
}

}  // namespace Lexilink
