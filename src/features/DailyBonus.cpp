/*
 * Runs a daily pick of reward boxes and keeps an opened box in the preferences until it is paid. A
 * click goes through Pick and Run_chest_Animation to chest_Animation, which draws the amount and
 * stores it through StoreOpenBox before the show begins. get_Reward pays the first pick and
 * newBox_Collect the second, which watch_Video_NewBox unlocks. The box in open_ carries amount and
 * source from opening to payment, while opening_, opened_ and collected_ turn away repeated taps.
 * At the next launch Start looks for a stored box before it asks check_Date.
 */
#include "features/DailyBonus.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/GameController.h"
#include "core/GameTexts.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/CoinAnimation_.h"
#include "services/AdsController.h"
#include "services/PlayFabLogin.h"

namespace Lexilink {

namespace tw = engine::tween;

namespace {

engine::Preferences* Prefs() {
    engine::Platform* platform = engine::Platform::Current();
    return platform ? &platform->prefs() : nullptr;
}

// Writes through at once. A failed write is only logged, and the caller carries on.
void StoreAndFlush(engine::Preferences& prefs, const char* key, int value) {
    prefs.SetInt(key, value);
    if (!prefs.Save()) engine::Log::Warning(std::string("[DailyBonus] Could not write ") + key);
}

bool NotFirstDay() {
    engine::Preferences* prefs = Prefs();
    return prefs && prefs->HasKey(DailyBonus::kNotFirstDayKey);
}

// The amount comes from the login service if it exists, and otherwise from the default of a
// freshly built object.
int FirstDayAmount() {
    const PlayFabLogin defaults;
    return PlayFabLogin::Exists() ? PlayFabLogin::Instance()->DailyBonusFirstDay_Price : defaults.DailyBonusFirstDay_Price;
}

void Show(engine::Element* element, bool active) {
    if (element) element->SetActive(active);
}

constexpr int kFirstCoinFrame = 2;
constexpr int kLastCoinFrame = 11;

}  // namespace

std::string DailyBonus::CongratulationText(const std::string& languageCode) {
    return std::string(GameTexts::Current().Text(languageCode, "dailyBonus", "congratulation").value_or(""));
}

// 7 March 2031 becomes 20310307. Without a platform the result is 0.
int DailyBonus::Today() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return 0;
    const engine::LocalDateTime now = platform->clock().Now();
    return now.year * 10000 + now.month * 100 + now.day;
}

bool DailyBonus::check_Date() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return false;
    engine::Preferences& prefs = platform->prefs();
    const int today = Today();
    if (!prefs.HasKey(kDateKey) && prefs.HasKey(kDayKey)) {
        // Stored by the game that kept only the day of the month: that day of this month, so the
        // update neither gives a second bonus today nor withholds one that is due.
        const int day = prefs.GetInt(kDayKey);
        prefs.DeleteKey(kDayKey);
        // today / 100 * 100 clears the day: on 20310307 a stored 5 becomes 20310305, so the bonus
        // is due, while a stored 7 equals today and it is not. A number outside 1 to 31 stores no
        // date, so the check below treats this as the first day.
        if (day >= 1 && day <= 31) StoreAndFlush(prefs, kDateKey, today / 100 * 100 + day);
        else engine::Log::Warning("[DailyBonus] The stored day of the month " + std::to_string(day) + " is not a day");
    }
    if (!prefs.HasKey(kDateKey)) return true;  // the first day of play
    if (prefs.GetInt(kDateKey) == today) return false;
    // The date itself is not written here but in StoreOpenBox, so a panel closed without a pick
    // leaves the bonus due.
    StoreAndFlush(prefs, kNotFirstDayKey, 1);
    return true;
}

void DailyBonus::Start() {
    engine::Element* panel = thisObj ? thisObj : &element();
    // A stored box goes before the date check: opening it already stored that day's date, so
    // check_Date would say false and hide a box that has not been paid.
    if (const std::optional<OpenBox> box = StoredOpenBox()) {
        panel->SetActive(true);
        ShowStoredBox(*box);
        return;
    }
    panel->SetActive(check_Date());
}

std::optional<DailyBonus::OpenBox> DailyBonus::StoredOpenBox() {
    engine::Preferences* prefs = Prefs();
    if (!prefs || !prefs->HasKey(kOpenBoxAmountKey)) return std::nullopt;
    OpenBox box{prefs->GetInt(kOpenBoxAmountKey), prefs->GetString(kOpenBoxSourceKey)};
    // A box needs a positive amount and a source. A broken entry is deleted and flushed, so that
    // it does not come up again at the next start.
    if (box.amount <= 0 || box.source.empty()) {
        engine::Log::Warning("[DailyBonus] The stored open box (" + std::to_string(box.amount) + ", \"" + box.source +
                             "\") is not a box; forgotten");
        ForgetOpenBox(true);
        return std::nullopt;
    }
    return box;
}

// Without flush the keys are deleted but not saved, and a later write carries the deletion out.
// With flush the store is saved even if the keys are already gone, because an earlier call without
// flush may have removed them unsaved.
void DailyBonus::ForgetOpenBox(bool flush) {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return;
    if (prefs->HasKey(kOpenBoxAmountKey) || prefs->HasKey(kOpenBoxSourceKey)) {
        prefs->DeleteKey(kOpenBoxAmountKey);
        prefs->DeleteKey(kOpenBoxSourceKey);
    } else if (!flush) {
        return;
    }
    if (flush && !prefs->Save()) engine::Log::Warning("[DailyBonus] Could not write the collected box");
}

void DailyBonus::StoreOpenBox(bool secondPick) {
    // The source is chosen in order: a second pick, then a later day, then the first day. It goes
    // with the payment, and get_Reward also reads it to decide what follows. open_ is set before
    // the preferences are looked up, so the box can still be paid in this session without them.
    open_ = OpenBox{RewardAmount(), secondPick ? "DailyBonus_NewBox" : NotFirstDay() ? "DailyBonus" : "DailyBonus_FirstDay"};
    engine::Preferences* prefs = Prefs();
    if (!prefs) return;
    prefs->SetInt(kOpenBoxAmountKey, open_->amount);
    prefs->SetString(kOpenBoxSourceKey, open_->source);
    // Today's date goes into the same save as the box, so the day counts as used together with the
    // box that used it.
    prefs->SetInt(kDateKey, Today());
    if (!prefs->Save()) engine::Log::Warning("[DailyBonus] Could not write the opened box");
}

// The panel as the box left it when it opened: its amount and the collect button, no pick.
void DailyBonus::ShowStoredBox(const OpenBox& box) {
    open_ = box;
    for (engine::Element* other : {Box_1, Box_2, Box_3}) Show(other, false);
    opened_ = {Box_1, Box_2, Box_3, New_Box_1, New_Box_2, New_Box_3};
    const std::string congratulation = CongratulationText(language.Current());
    if (Text_1) {
        Text_1->SetText(congratulation);
        Text_1->element().SetActive(!congratulation.empty());
    }
    if (reward_Text_Obj) reward_Text_Obj->SetText(std::to_string(box.amount));
    Show(reward_Text_Obj_2, true);
    Show(reward_Take_Button, true);
    if (altin_1) {
        altin_1->element().SetActive(true);
        // Scale 3 and height -3 are the values at which chest_Animation leaves the coin.
        altin_1->element().SetLocalScale(3);
        altin_1->element().SetAnchoredPosition({altin_1->element().anchoredPosition().x, -3});
        StartRoutine(spin_coin_Enum(altin_1));
    }
}

// The first day pays a fixed amount and ignores randomNumber. Later it is an index into
// reward_list: 3 gives 60 with the default list, and an index outside the list gives 0.
int DailyBonus::RewardAmount() const {
    if (!NotFirstDay()) return FirstDayAmount();
    if (randomNumber < 0 || randomNumber >= static_cast<int>(reward_list.size())) return 0;
    return reward_list[static_cast<size_t>(randomNumber)];
}

// Two guards work together: opening_ blocks taps while a box opens, and opened_ goes on refusing
// the chosen box afterwards.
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
// The second set passes its own coin and collect button; chest_Animation recognises a second pick
// by that button.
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
    // This test has to come before opening_ is set, or the flag would stay on with no routine to
    // clear it.
    if (!box) return;
    // Set before the routine starts, so that a second tap is refused from this moment.
    opening_ = true;
    StartRoutine(chest_Animation(box, top, bottom, coin, collectButton));
}

engine::Routine DailyBonus::chest_Animation(engine::Element* box, engine::Image* top, engine::Image* bottom,
                                            engine::Image* coin, engine::Element* collectButton) {
    engine::Platform* platform = engine::Platform::Current();
    // Drawn before StoreOpenBox, which reads it through RewardAmount.
    randomNumber = platform ? platform->random().Range(0, 5) : 0;
    // The amount is the box's from the moment it is opened: leaving the game now keeps it.
    StoreOpenBox(collectButton && collectButton == New_Box_collectButton);
    if (Text_1) Text_1->element().SetActive(false);
    tw::Move(*box, {13, -84}, 0.5f);
    tw::Scale(*box, 1.2f, 0.5f);
    co_await engine::WaitForSeconds(1);

    // The box has finished its 0.5 s move by now, so it shakes around its resting place. The shake
    // lasts 2 s but the wait only 1.5 s, so the lid lifts while the box still trembles.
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

    const std::string congratulation = CongratulationText(language.Current());
    // With no headline for the language, Text_1 stays hidden as it was at the start of this
    // routine.
    if (Text_1 && !congratulation.empty()) {
        Text_1->SetText(congratulation);
        Text_1->element().SetActive(true);
    }
    // The text comes from the stored box, the same value that the collect button pays.
    if (reward_Text_Obj) reward_Text_Obj->SetText(std::to_string(open_ ? open_->amount : RewardAmount()));
    Show(reward_Text_Obj_2, true);
    Show(collectButton, true);
    // Five seconds of waits have passed since the pick; only now does Pick accept another box.
    opening_ = false;
    if (coin) StartRoutine(spin_coin_Enum(coin));
}

// Endless by design: after frame 11 it goes back to 2, one turn in 0.5 s. The coin is not tested
// here, so callers must pass one that is set.
engine::Routine DailyBonus::spin_coin_Enum(engine::Image* coin) {
    for (int frame = kFirstCoinFrame;; frame = frame == kLastCoinFrame ? kFirstCoinFrame : frame + 1) {
        coin->SetPicture("CoinAnimation/coin animation" + std::to_string(frame));
        co_await engine::WaitForSeconds(0.05);
    }
}

void DailyBonus::get_Reward() {
    // A second tap returns here, so the first box is paid once.
    if (collected_) return;
    collected_ = true;
    // A copy, because open_ is cleared before the payment uses the amount and source.
    const OpenBox box = open_ ? *open_ : OpenBox{RewardAmount(), NotFirstDay() ? "DailyBonus" : "DailyBonus_FirstDay"};
    open_.reset();
    // Forgotten in the same write of the store as the coins: a kill in between neither pays the
    // box twice nor loses it.
    ForgetOpenBox(false);
    if (GameController* game = GameController::Instance()) game->GiveCoins(box.amount, box.source);
    // Saves the deletion even if no GameController was there to write the store.
    ForgetOpenBox(true);
    if (coinAnimation_Reference) coinAnimation_Reference->run_Animation();
    Show(reward_Take_Button, false);
    // Only a first box of a later day leads on to the second pick.
    if (box.source != "DailyBonus") {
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

// Only a successful video opens the second pick; otherwise the panel stays as it is.
void DailyBonus::watch_Video_NewBox_(bool result) {
    if (result) newBox_();
}

void DailyBonus::newBox_() {
    Show(newBox_PopUp, true);
    if (Text_1) Text_1->SetText(kSecondPickPrompt);
    // Hides the first amount until chest_Animation shows that of the second box.
    Show(reward_Text_Obj_2, false);
}

void DailyBonus::newBox_Collect() {
    // Here the flag reads the other way round: get_Reward must have set it, and clearing it below
    // turns away a second tap.
    if (!collected_) return;
    collected_ = false;  // the second box pays once too
    StartRoutine(NewBoxCollect());
}

engine::Routine DailyBonus::NewBoxCollect() {
    Show(New_Box_collectButton, false);
    const std::vector<engine::Element*> starts(15, New_Box_coin_RectTransform);
    GameController* game = GameController::Instance();
    // The total is read before and after the payment so that the counter can run between them:
    // with 200 coins and a box of 50 credited, it gets 200 and 250.
    const int before = game ? game->Coins : 0;
    const int amount = open_ ? open_->amount
                             : randomNumber >= 0 && randomNumber < static_cast<int>(reward_list.size())
                                   ? reward_list[static_cast<size_t>(randomNumber)]
                                   : 0;
    open_.reset();
    ForgetOpenBox(false);
    if (game) game->GiveCoins(amount, "DailyBonus_NewBox");
    ForgetOpenBox(true);
    const int after = game ? game->Coins : before;
    if (CoinDisplay* coins = game ? game->coinDisplay.get() : nullptr; coins && New_Box_coin_RectTransform)
        coins->AnimateCoins(before, after, starts);
    co_await engine::WaitForSeconds(2);
    if (thisObj) thisObj->SetActive(false);
}

// Falls back to this component's own element, as Start does when it picks the panel.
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
