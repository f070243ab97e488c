// The timed offer of a free hint letter for watching a rewarded video: after a video the button
// is covered for five minutes while two labels count down.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace Lexilink {

class Timer_Hint_Video : public engine::ComponentBase<Timer_Hint_Video> {
public:
    static constexpr int32_t kCooldownSeconds = 300;

    // ---- Set in the scene ----
    engine::Text* timer_Text = nullptr;    // the countdown on the overlay
    engine::Text* timer_Text_2 = nullptr;  // the second countdown display, on the support popup
    int32_t timer_ = kCooldownSeconds;
    engine::Element* timer_gObj_Transparent = nullptr;
    engine::Element* timer_Support_PopUp = nullptr;
    // Runs the first cooldown when the scene starts, so a restart never hands out a free hint.
    bool coolDownOnStart = false;

    void Start() override;

    void countDown_();
    void watch_Video();
    void watch_Video_(bool result);
    void resetTime();
    void let_Video();
    void click_When_Timer_Run();
    void exit_PopUp();
    void converter_To_Minutes(int32_t time_Seconds);

    // The two texts for t seconds left.
    static std::string MainText(int32_t seconds);
    static std::string SecondText(int32_t seconds);

    bool CoolingDown() const { return static_cast<bool>(countdown_); }

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine countDown_Enum();
    engine::Routine letVideoLater();

    engine::RoutineHandle countdown_;
    engine::RoutineHandle release_;
};

}  // namespace Lexilink
