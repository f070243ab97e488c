/*
 * Plays a reward chest sequence as one timed routine and can undo it at a stroke. run_chestAnim
 * starts chestAnim, which launches tweens and then waits out fixed pauses of its own instead of
 * asking the tweens whether they have ended. The handle running_ links the two entry points: both
 * stop the routine it holds, so a restart or a reset does not compete with an older run. Call
 * reverseAll before a replay, because the tweens start from the current values and chestAnim does
 * not restore the starting pose.
 */
#include "features/ChestAnimation.h"

#include "board/UIAnimation.h"
#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "features/Audio_DontDestroy.h"

namespace Lexilink {

namespace Tween {

namespace {
void PlayNow(UIAnimation& animation) {
    animation.startOnFirstFrame = true;
    animation.Play();
}
}  // namespace

void MoveTo(engine::Element& element, engine::Vec2 to, float duration) {
    // The axes are separate animations on one element; DestroyAllAnimations in Settle drops both.
    PlayNow(UIAnimation::PositionX(element, to.x, duration));
    PlayNow(UIAnimation::PositionY(element, to.y, duration));
}

void ScaleTo(engine::Element& element, float to, float duration) {
    PlayNow(UIAnimation::ScaleX(element, to, duration));
    PlayNow(UIAnimation::ScaleY(element, to, duration));
}

void RotateTo(engine::Element& element, float degrees, float duration) {
    PlayNow(UIAnimation::RotationZ(element, degrees, duration));
}

void FadeTo(engine::Image& image, engine::Color to, float duration) { PlayNow(UIAnimation::Color(image, to, duration)); }

}  // namespace Tween

namespace {

void Show(engine::Element* element, bool active) {
    if (element) element->SetActive(active);
}

// Puts the element at its end state at once, dropping any tween still moving it.
void Settle(engine::Element* element) {
    if (element) UIAnimation::DestroyAllAnimations(*element);
}

// Only the presence of the key counts, not its value. Without a platform this answers as on the
// first day.
bool NotFirstDay() {
    engine::Platform* platform = engine::Platform::Current();
    return platform && platform->prefs().HasKey("NotFirstDay_");
}

}  // namespace

void ChestAnimation::run_chestAnim() {
    StopRoutine(running_);
    running_ = StartRoutine(chestAnim());
}

// The steps begin at 0, 1, 2, 2.5 and 2.7 seconds. Elements are tested one by one, so an unset one
// skips its own tweens and leaves the timing unchanged.
engine::Routine ChestAnimation::chestAnim() {
    Show(nextButton, false);
    if (chest_Obj) {
        Tween::ScaleTo(*chest_Obj, 1.1f, 1.0f);
        Tween::MoveTo(*chest_Obj, {0, 23}, 1.0f);
    }
    co_await engine::WaitForSeconds(1.0);

    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->Play("Chest_Open_IN_Congrats_Sound_");
    if (box_Top_Obj) {
        Tween::MoveTo(*box_Top_Obj, {-85, 54}, 0.5f);
        Tween::RotateTo(*box_Top_Obj, 95, 0.5f);
    }
    co_await engine::WaitForSeconds(1.0);

    Show(coin_Main, true);
    // White with zero alpha: starting from the white that reverseAll sets, only the opacity
    // changes.
    const engine::Color clearWhite{1, 1, 1, 0};
    if (box_Bot) Tween::FadeTo(*box_Bot, clearWhite, 0.3f);
    if (box_Top) Tween::FadeTo(*box_Top, clearWhite, 0.3f);
    if (coin_Main) {
        Tween::MoveTo(*coin_Main, {0, 150}, 0.5f);
        Tween::ScaleTo(*coin_Main, 3, 0.5f);
    }
    co_await engine::WaitForSeconds(0.5);

    // The rise lasts 0.5 s, the same as the wait before this line, so the two moves follow each
    // other instead of pulling at the same axes.
    if (coin_Main) Tween::MoveTo(*coin_Main, {19, -127}, 0.5f);
    Show(collectButton, true);
    if (NotFirstDay()) {
        Show(videoButton, false);
        Show(collectButtonx2, true);
    }
    if (collectButton) Tween::ScaleTo(*collectButton, 1, 0.5f);
    co_await engine::WaitForSeconds(0.2);

    if (collectButtonx2) Tween::ScaleTo(*collectButtonx2, 1, 0.5f);
    running_ = {};
}

void ChestAnimation::reverseAll() {
    // The order matters: a routine still waiting would start new tweens after the reset, and a
    // live tween would overwrite the values set below.
    StopRoutine(running_);
    running_ = {};
    for (engine::Element* element : {chest_Obj, coin_Main, box_Top_Obj, collectButton, collectButtonx2}) Settle(element);
    // The fades run on the images while the lid's flight runs on box_Top_Obj, so both need
    // settling.
    if (box_Top) Settle(&box_Top->element());
    if (box_Bot) Settle(&box_Bot->element());

    if (chest_Obj) {
        chest_Obj->SetAnchoredPosition({377, -12});
        chest_Obj->SetLocalScale(0.8f);
    }
    if (coin_Main) {
        coin_Main->SetAnchoredPosition({0, -35});
        coin_Main->SetLocalScale(1.0f);
    }
    if (box_Top) box_Top->SetColor(engine::Color::White());
    if (box_Bot) box_Bot->SetColor(engine::Color::White());
    if (box_Top_Obj) {
        box_Top_Obj->SetLocalRotationZ(0);
        box_Top_Obj->SetAnchoredPosition({0, 24});
    }
    for (engine::Element* button : {collectButton, collectButtonx2})
        if (button) button->SetLocalScale(0.1f);
    Show(collectButton, false);
    Show(collectButtonx2, false);
    Show(coin_Main, false);
    Show(nextButton, true);
    Show(videoButton, true);
    Show(progress_Bar_, true);
    Show(progress_Bar_Bg, true);
    Show(progress_Bar_Text, true);
}

// A clone has to point at its own elements, or it would animate those of its source; a new element
// field needs a line here too.
void ChestAnimation::OnCloned(const engine::CloneMap& map) {
    box_Top = map.Remap(box_Top);
    box_Bot = map.Remap(box_Bot);
    chest_Obj = map.Remap(chest_Obj);
    box_Top_Obj = map.Remap(box_Top_Obj);
    coin_Main = map.Remap(coin_Main);
    nextButton = map.Remap(nextButton);
    collectButton = map.Remap(collectButton);
    collectButtonx2 = map.Remap(collectButtonx2);
    videoButton = map.Remap(videoButton);
    progress_Bar_Bg = map.Remap(progress_Bar_Bg);
    progress_Bar_ = map.Remap(progress_Bar_);
    progress_Bar_Text = map.Remap(progress_Bar_Text);
}

}  // namespace Lexilink
