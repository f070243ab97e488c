// The daily-puzzle button of the main screen: while today's puzzle is finished it is locked,
// shows a lock and counts down to the next release, and unlocks itself at 20:00.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "features/DailyPuzzleManager.h"

namespace engine {
class Element;
class Image;
class Text;
class Button;
}  // namespace engine

namespace Lexilink {

class OpenDailyPuzzle : public engine::ComponentBase<OpenDailyPuzzle> {
public:
    static constexpr const char* kCountdownPicture = "daily puzzle countdown button";

    // ---- Set in the scene ----
    engine::Image* thisImage = nullptr;
    DailyPuzzleManager::TimeSpan timeSpan_1{0};
    DailyPuzzleManager::TimeSpan timeSpan_2{0};
    engine::Text* countDown_Text = nullptr;
    engine::Element* DailyPuzzle_Wait = nullptr;
    engine::Element* isPuzzleLocked_gObj = nullptr;
    engine::Button* thisButton = nullptr;
    // Shown instead of the countdown while the button is open (its caption); may be absent.
    engine::Element* openCaption = nullptr;

    bool a = false;
    std::string hours, minutes, seconds;

    void Start() override;
    void openDaily_Puzzle();

    // "hh : mm : ss" of a time span's hours (0–23), minutes and seconds.
    static std::string CountdownText(DailyPuzzleManager::TimeSpan remaining);

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine countDown();
    void ShowLocked(bool locked);

    // The button's own picture, put back when the countdown sees the release: the countdown
    // picture carries a clock that would stand over the open button's caption.
    std::string openPicture_;
};

}  // namespace Lexilink
