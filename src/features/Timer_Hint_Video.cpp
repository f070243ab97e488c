/*
 * Runs the waiting time between rewarded videos. resetTime() shows the transparent element and
 * starts a countdown that rewrites both labels every second; near its end a second routine is
 * started that hides the element again. A video watched with success restarts the wait and passes
 * the reward on to the game controller.
 */
#include "features/Timer_Hint_Video.h"

#include "core/GameController.h"
#include "engine/core/Element.h"
#include "engine/ui/Text.h"
#include "services/AdsController.h"

namespace Lexilink {

namespace {

void Show(engine::Element* element, bool active) {
    if (element) element->SetActive(active);
}

void Write(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

std::string Timer_Hint_Video::MainText(int32_t t) {
    if (t >= 60) {
        // 125 gives "02 : 05", 45 gives "00 : 45" and 7 gives "00 : 07"; negative values are shown
        // as zero.
        const int32_t seconds = t % 60;
        return "0" + std::to_string(t / 60) + (seconds > 9 ? " : " : " : 0") + std::to_string(seconds);
    }
    if (t >= 10) return "00 : " + std::to_string(t);
    return "00 : 0" + std::to_string(t < 0 ? 0 : t);
}

std::string Timer_Hint_Video::SecondText(int32_t t) { return t >= 60 ? MainText(t) : "00 : 00"; }

void Timer_Hint_Video::Start() {
    if (coolDownOnStart) resetTime();
}

void Timer_Hint_Video::countDown_() {
    // Only the routine is restarted; timer_ keeps its value, so counting goes on from there unless
    // resetTime() has set it.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(countDown_Enum());
}

engine::Routine Timer_Hint_Video::countDown_Enum() {
    while (timer_ > 0) {
        // Lowered before it is shown, so a wait of 60 first reads "00 : 59".
        timer_ -= 1;
        converter_To_Minutes(timer_);
        co_await engine::WaitForSeconds(1);
    }
    countdown_ = {};
}

void Timer_Hint_Video::converter_To_Minutes(int32_t t) {
    Write(timer_Text, MainText(t));
    Write(timer_Text_2, SecondText(t));
    // The release is started at 1 and waits one second, so it falls due about when the labels
    // reach zero. A countdown that starts at 1 goes straight to 0 and never passes here.
    if (t == 1) {
        StopRoutine(release_);
        release_ = StartRoutine(letVideoLater());
    }
}

engine::Routine Timer_Hint_Video::letVideoLater() {
    co_await engine::WaitForSeconds(1);
    release_ = {};
    let_Video();
}

void Timer_Hint_Video::watch_Video() {
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    ads->showAdd([this](bool result) { watch_Video_(result); });
}

void Timer_Hint_Video::watch_Video_(bool result) {
    // A video that fails or is broken off brings no reward and leaves the wait as it was.
    if (!result) return;
    resetTime();
    if (GameController* game = GameController::Instance()) game->watch_Video();
}

void Timer_Hint_Video::resetTime() {
    Show(timer_gObj_Transparent, true);
    // A release still pending from the previous countdown would otherwise hide the element early
    // in the new wait.
    StopRoutine(release_);
    release_ = {};
    timer_ = kCooldownSeconds;
    countDown_();
}

void Timer_Hint_Video::let_Video() { Show(timer_gObj_Transparent, false); }

void Timer_Hint_Video::click_When_Timer_Run() { Show(timer_Support_PopUp, true); }

void Timer_Hint_Video::exit_PopUp() { Show(timer_Support_PopUp, false); }

void Timer_Hint_Video::OnCloned(const engine::CloneMap& map) {
    timer_Text = map.Remap(timer_Text);
    timer_Text_2 = map.Remap(timer_Text_2);
    timer_gObj_Transparent = map.Remap(timer_gObj_Transparent);
    timer_Support_PopUp = map.Remap(timer_Support_PopUp);
}

}  // namespace Lexilink
