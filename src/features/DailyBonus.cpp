#include "features/DailyBonus.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/CoinController.h"
#include "core/GameController.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/CoinAnimation_.h"
#include "features/DailyPuzzlePopups.h"
#include "services/AdsController.h"
#include "services/PlayFabLogin.h"

namespace Lexilink {

namespace tw = engine::tween;

namespace {

engine::Preferences* Prefs() {
    engine::Platform* platform = engine::Platform::Current();
    return platform ? &platform->prefs() : nullptr;
}

void StoreAndFlush(engine::Preferences& prefs, const char* key, int value) {
    prefs.SetInt(key, value);
    if (!prefs.Save()) engine::Log::Warning(std::string("[DailyBonus] Could not write ") + key);
}

bool NotFirstDay() {
    engine::Preferences* prefs = Prefs();
    return prefs && prefs->HasKey(DailyBonus::kNotFirstDayKey);
}

int FirstDayAmount() {
    const PlayFabLogin defaults;
    return PlayFabLogin::Exists() ? PlayFabLogin::Instance()->DailyBonusFirstDay_Price : defaults.DailyBonusFirstDay_Price;
}

void Show(engine::Element* element, bool active) {
    if (element) element->SetActive(active);
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kCongratulations{{
    {"TR", "Tebrikler!"},
    {"EN", "Congrats!"},
    {"AZ", "Tebrikler!"},
    {"RU", "Поздравляю!"},
    {"ES", "Felicidades!"},
    {"PT", "Parabéns!"},
    {"YU", "συγχαρητήρια!"},
    {"BU", "поздравления!"},
    {"L\u0130", "Sveikinimai!"},
    {"MA", "Gratula!"},
}};

constexpr int kFirstCoinFrame = 2;
constexpr int kLastCoinFrame = 11;

}  // namespace

std::string DailyBonus::CongratulationText(const std::string& languageCode) {
    for (const auto& [code, text] : kCongratulations)
        if (code == languageCode) return std::string(text);
    return {};
}

bool DailyBonus::check_Date() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return false;
    engine::Preferences& prefs = platform->prefs();
    const int today = platform->clock().Now().day;
    if (prefs.HasKey(kDayKey)) {
        if (prefs.GetInt(kDayKey) == today) return false;
        StoreAndFlush(prefs, kDayKey, today);
        StoreAndFlush(prefs, kNotFirstDayKey, 1);
        return true;
    }
    StoreAndFlush(prefs, kDayKey, today);
    return true;
}

void DailyBonus::Start() {
    engine::Element* panel = thisObj ? thisObj : &element();
    panel->SetActive(check_Date());
}

int DailyBonus::RewardAmount() const {
    if (!NotFirstDay()) return FirstDayAmount();
    if (randomNumber < 0 || randomNumber >= static_cast<int>(reward_list.size())) return 0;
    return reward_list[static_cast<size_t>(randomNumber)];
}

void DailyBonus::Pick(engine::Element* chosen, engine::Element* other1, engine::Element* other2, engine::Image* top,
                      engine::Image* bottom, engine::Image* coin, engine::Element* collectButton) {
    // One box per pick: a tap on another box (or the same one) while it opens changes nothing.
    if (opening_ || !chosen || std::find(opened_.begin(), opened_.end(), chosen) != opened_.end()) return;
    opened_.push_back(chosen);
    Show(other1, false);
    Show(other2, false);
    Run_chest_Animation(chosen, top, bottom, coin, collectButton);
}

void DailyBonus::click_Box_1() { Pick(Box_1, Box_2, Box_3, box_Top_1, box_Bot_1, altin_1, reward_Take_Button); }
void DailyBonus::click_Box_2() { Pick(Box_2, Box_1, Box_3, box_Top_2, box_Bot_2, altin_1, reward_Take_Button); }
void DailyBonus::click_Box_3() { Pick(Box_3, Box_1, Box_2, box_Top_3, box_Bot_3, altin_1, reward_Take_Button); }
void DailyBonus::New_click_Box_1() {
    Pick(New_Box_1, New_Box_2, New_Box_3, New_box_Top_1, New_box_Bot_1, New_box_altin_1, New_Box_collectButton);
}
void DailyBonus::New_click_Box_2() {
    Pick(New_Box_2, New_Box_1, New_Box_3, New_box_Top_2, New_box_Bot_2, New_box_altin_1, New_Box_collectButton);
}
void DailyBonus::New_click_Box_3() {
    Pick(New_Box_3, New_Box_1, New_Box_2, New_box_Top_3, New_box_Bot_3, New_box_altin_1, New_Box_collectButton);
}

void DailyBonus::Run_chest_Animation(engine::Element* box, engine::Image* top, engine::Image* bottom,
                                     engine::Image* coin, engine::Element* collectButton) {
    if (!box) return;
    opening_ = true;
    StartRoutine(chest_Animation(box, top, bottom, coin, collectButton));
}

engine::Routine DailyBonus::chest_Animation(engine::Element* box, engine::Image* top, engine::Image* bottom,
                                            engine::Image* coin, engine::Element* collectButton) {
    engine::Platform* platform = engine::Platform::Current();
    randomNumber = platform ? platform->random().Range(0, 5) : 0;
    if (Text_1) Text_1->element().SetActive(false);
    tw::Move(*box, {13, -84}, 0.5f);
    tw::Scale(*box, 1.2f, 0.5f);
    co_await engine::WaitForSeconds(1);

    tw::ShakePosition(*box, 2, {.strength = 35, .vibrato = 100, .randomness = 180, .snapping = false});
    co_await engine::WaitForSeconds(1.5);

    if (top) tw::Move(top->element(), {2, 324}, 0.5f);
    co_await engine::WaitForSeconds(1);

    if (coin) {
        coin->element().SetActive(true);
        tw::MoveY(coin->element(), 58, 0.5f);
    }
    co_await engine::WaitForSeconds(1);

    const engine::Color clearWhite{1, 1, 1, 0};
    if (top) tw::Fade(*top, clearWhite, 0.5f);
    if (bottom) tw::Fade(*bottom, clearWhite, 0.5f);
    if (coin) {
        tw::MoveY(coin->element(), -3, 0.5f);
        tw::Scale(coin->element(), 3, 0.5f);
    }
    co_await engine::WaitForSeconds(0.5);

    const std::string congratulation = CongratulationText(CurrentLanguageCode());
    if (Text_1 && !congratulation.empty()) {
        Text_1->SetText(congratulation);
        Text_1->element().SetActive(true);
    }
    if (reward_Text_Obj) reward_Text_Obj->SetText(std::to_string(RewardAmount()));
    Show(reward_Text_Obj_2, true);
    Show(collectButton, true);
    opening_ = false;
    if (coin) StartRoutine(spin_coin_Enum(coin));
}

engine::Routine DailyBonus::spin_coin_Enum(engine::Image* coin) {
    for (int frame = kFirstCoinFrame;; frame = frame == kLastCoinFrame ? kFirstCoinFrame : frame + 1) {
        coin->SetPicture("CoinAnimation/coin animation" + std::to_string(frame));
        co_await engine::WaitForSeconds(0.05);
    }
}

void DailyBonus::get_Reward() {
    if (collected_) return;
    collected_ = true;
    const bool laterDay = NotFirstDay();
    const int amount = RewardAmount();
    if (GameController* game = GameController::Instance())
        game->GiveCoins(amount, laterDay ? "DailyBonus" : "DailyBonus_FirstDay");
    if (coinAnimation_Reference) coinAnimation_Reference->run_Animation();
    Show(reward_Take_Button, false);
    if (!laterDay) {
        StartRoutine(CloseAfter(2));
        return;
    }
    Show(newBox_Buttun_gObj, true);
    Show(closeButton_obj, true);
}

engine::Routine DailyBonus::CloseAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    close();
}

void DailyBonus::watch_Video_NewBox() {
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    ads->showAdd([this](bool result) { watch_Video_NewBox_(result); });
}

void DailyBonus::watch_Video_NewBox_(bool result) {
    if (result) newBox_();
}

void DailyBonus::newBox_() {
    Show(newBox_PopUp, true);
    if (Text_1) Text_1->SetText(kSecondPickPrompt);
    Show(reward_Text_Obj_2, false);
}

void DailyBonus::newBox_Collect() {
    if (!collected_) return;
    collected_ = false;  // the second box pays once too
    StartRoutine(NewBoxCollect());
}

engine::Routine DailyBonus::NewBoxCollect() {
    Show(New_Box_collectButton, false);
    const std::vector<engine::Element*> starts(15, New_Box_coin_RectTransform);
    GameController* game = GameController::Instance();
    const int before = game ? game->Coins : 0;
    const int amount = randomNumber >= 0 && randomNumber < static_cast<int>(reward_list.size())
                           ? reward_list[static_cast<size_t>(randomNumber)]
                           : 0;
    if (game) game->GiveCoins(amount, "DailyBonus_NewBox");
    const int after = game ? game->Coins : before;
    if (CoinController* coins = CoinController::Instance(); coins && New_Box_coin_RectTransform)
        coins->AnimateCoins(before, after, starts);
    co_await engine::WaitForSeconds(2);
    if (thisObj) thisObj->SetActive(false);
}

void DailyBonus::close() {
    if (thisObj) thisObj->SetActive(false);
    else element().SetActive(false);
}

void DailyBonus::OnCloned(const engine::CloneMap& map) {
    for (engine::Element** e : {&reward_Text_Obj_2, &reward_Take_Button, &newBox_Buttun_gObj, &New_Box_collectButton,
                                &closeButton_obj, &Box_1, &Box_2, &Box_3, &thisObj, &New_Box_coin_RectTransform,
                                &New_Box_1, &New_Box_2, &New_Box_3, &newBox_PopUp})
        *e = map.Remap(*e);
    for (engine::Image** i : {&box_Top_1, &box_Top_2, &box_Top_3, &box_Bot_1, &box_Bot_2, &box_Bot_3, &altin_1,
                              &New_box_Top_1, &New_box_Top_2, &New_box_Top_3, &New_box_Bot_1, &New_box_Bot_2,
                              &New_box_Bot_3, &New_box_altin_1})
        *i = map.Remap(*i);
    Text_1 = map.Remap(Text_1);
    coinAnimation_Reference = map.Remap(coinAnimation_Reference);
}

}  // namespace Lexilink
