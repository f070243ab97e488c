/*
 * Shows the word being spelled and plays an animation for its outcome. SetSelectedLetters stops
 * running animations and restores the opacity that an earlier outcome took away, so a new word can
 * interrupt them. Correct and extra words are animated on a temporary copy of the label while the
 * label itself turns transparent, which leaves it free for the next word. A wrong word shakes the
 * container and then fades it; the other outcomes only fade it.
 */
#include "board/SelectedLetters.h"

#include "board/UIAnimation.h"
#include "board/Utilities.h"
#include "engine/core/Element.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexilink {

void SelectedLetters::SetSelectedLetters(const std::string& selectedLetters, engine::Color packColor) {
    // Shake must stop before the animations are destroyed, or its next step would start a new one.
    StopAllRoutines();
    if (container) {
        UIAnimation::DestroyAllAnimations(*container);
        // FadeOutContainer and Clear leave this alpha at 0, and without the reset the new word
        // would stay invisible.
        if (auto* group = container->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1.0f);
        container->SetActive(true);
    }
    if (backgroundImage) {
        UIAnimation::DestroyAllAnimations(backgroundImage->element());
        backgroundImage->SetColor(packColor);
    }
    if (selectedLettersText) {
        // HideOwnLabel may have left the label transparent; only its alpha is put back and the
        // colour is kept.
        engine::Color c = selectedLettersText->color();
        c.a = 1.0f;
        selectedLettersText->SetColor(c);
        selectedLettersText->SetText(selectedLetters);
    }
}

void SelectedLetters::ShowOutcome(WordOutcome outcome, engine::Element* extraWordsCounter) {
    switch (outcome) {
        case WordOutcome::Correct: SetCorrect(); return;
        case WordOutcome::Extra: SetExtraWord(extraWordsCounter); return;
        case WordOutcome::Wrong: SetWrong(); return;
        case WordOutcome::ExtraAlreadyCounted:
        case WordOutcome::AlreadyFound:
        case WordOutcome::TooShort:
        case WordOutcome::LevelFinished: SetAlreadyFound(); return;
    }
}

void SelectedLetters::SetCorrect() {
    FadeOutBackground();
    FadeUpText();
}

void SelectedLetters::SetExtraWord(engine::Element* animateTo) {
    FadeOutBackground();
    FadeTextTo(animateTo);
}

void SelectedLetters::SetWrong() { StartRoutine(Shake()); }

void SelectedLetters::SetAlreadyFound() { FadeOutContainer(); }

void SelectedLetters::Clear() {
    StopAllRoutines();
    if (container) {
        UIAnimation::DestroyAllAnimations(*container);
        // A shake may have been cut short to one side. It moves only x, so y is kept.
        container->SetAnchoredPosition({0.0f, container->anchoredPosition().y});
        if (auto* group = container->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.0f);
    }
    if (selectedLettersText) selectedLettersText->SetText("");
}

// Gives an empty string when text is set but cannot be seen: the container is inactive, its group
// is at alpha 0, or HideOwnLabel has hidden the label. A fade still at 0.1 counts as shown.
std::string SelectedLetters::ShownLetters() const {
    if (!container || !selectedLettersText || !container->activeInHierarchy()) return {};
    if (const auto* group = container->GetComponent<engine::CanvasGroup>(); group && group->alpha() <= 0.0f) return {};
    if (selectedLettersText->color().a <= 0.0f) return {};
    return selectedLettersText->text();
}

void SelectedLetters::FadeOutBackground() {
    if (!backgroundImage) return;
    engine::Color to = backgroundImage->color();
    to.a = 0.0f;
    UIAnimation& anim = UIAnimation::Color(*backgroundImage, to, FadeAnimDuration);
    anim.style = UIAnimation::Style::Linear;
    anim.Play();
}

// Makes a second label that looks the same and stands in the same place. The caller must see to
// its destruction; FadeUpText and FadeTextTo do so when their fade ends.
engine::Text* SelectedLetters::CopyTextComponent() {
    if (!selectedLettersText) return nullptr;
    engine::Element& original = selectedLettersText->element();
    // Measured before the anchors and pivot change on the copy, since both affect how its size and
    // position are expressed.
    const engine::Vec2 worldCentre = original.TransformPoint(original.rect().center());
    const engine::Vec2 size = original.size();
    engine::Element& copy = original.Instantiate(&element());
    // Centre the copy on the strip's centre anchor, so that the animations below (and the
    // target of an extra word) move its middle; then put it back where the label stands.
    copy.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    copy.SetPivot({0.5f, 0.5f});
    // With both anchors at one point the size delta is the size itself, so the measured size fits
    // even if the label was stretched between anchors.
    copy.SetSizeDelta(size);
    copy.SetWorldPosition(worldCentre);
    copy.SetName("selected_letters_copy");
    if (!copy.GetComponent<engine::ContentSizeFitter>()) {
        auto& fitter = copy.AddComponent<engine::ContentSizeFitter>();
        fitter.SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
        fitter.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    }
    return copy.GetComponent<engine::Text>();
}

// Needs selectedLettersText to be set; callers get here only after CopyTextComponent returned a
// copy, which proves it. Hiding before copying would make the copy transparent as well.
void SelectedLetters::HideOwnLabel() {
    engine::Color c = selectedLettersText->color();
    c.a = 0.0f;
    selectedLettersText->SetColor(c);
}

void SelectedLetters::FadeUpText() {
    engine::Text* copy = CopyTextComponent();
    if (!copy) return;
    HideOwnLabel();
    engine::Color to = copy->color();
    to.a = 0.0f;
    UIAnimation& fade = UIAnimation::Color(*copy, copy->color(), to, FadeAnimDuration);
    fade.style = UIAnimation::Style::EaseOut;
    // The copy is fully transparent once the fade ends and serves no further purpose.
    fade.OnAnimationFinished = [](engine::Element& e) { e.Destroy(); };
    fade.Play();
    engine::Element* rect = &copy->element();
    const float y = rect->anchoredPosition().y;
    // The rise lasts as long as the fade, so the copy is not destroyed halfway up.
    UIAnimation& up = UIAnimation::PositionY(*rect, y, y + FadeUpDistance, FadeAnimDuration);
    up.style = UIAnimation::Style::EaseOut;
    up.Play();
}

// Sends the copy towards animateTo while it shrinks to a fifth and fades; with a null target it
// does so on the spot.
void SelectedLetters::FadeTextTo(engine::Element* animateTo) {
    engine::Text* copy = CopyTextComponent();
    if (!copy) return;
    HideOwnLabel();
    engine::Color to = copy->color();
    to.a = 0.0f;
    UIAnimation& fade = UIAnimation::Color(*copy, to, FadeAnimDuration);
    fade.style = UIAnimation::Style::EaseIn;
    fade.OnAnimationFinished = [](engine::Element& e) { e.Destroy(); };
    fade.Play();
    engine::Element* rect = &copy->element();
    if (animateTo) {
        // The target is converted into this strip's space, because the copy is a child of the
        // strip and moves in its coordinates.
        const engine::Vec2 target = Utilities::SwitchToRectTransform(*animateTo, element());
        UIAnimation& x = UIAnimation::PositionX(*rect, target.x, FadeAnimDuration);
        x.style = UIAnimation::Style::EaseOut;
        x.Play();
        UIAnimation& y = UIAnimation::PositionY(*rect, target.y, FadeAnimDuration);
        y.style = UIAnimation::Style::EaseOut;
        y.Play();
    }
    // Scale and fade ease in while the position eases out, so the copy covers most of the way
    // early and shrinks and fades mostly near the end.
    UIAnimation& sx = UIAnimation::ScaleX(*rect, 0.2f, FadeAnimDuration);
    sx.style = UIAnimation::Style::EaseIn;
    sx.Play();
    UIAnimation& sy = UIAnimation::ScaleY(*rect, 0.2f, FadeAnimDuration);
    sy.style = UIAnimation::Style::EaseIn;
    sy.Play();
}

void SelectedLetters::FadeOutContainer() {
    if (!container) return;
    UIAnimation& anim = UIAnimation::Alpha(*container, 0.0f, FadeAnimDuration);
    anim.style = UIAnimation::Style::Linear;
    anim.Play();
}

void SelectedLetters::ShakeLeft(float animDuration) {
    if (container) UIAnimation::PositionX(*container, -ShakeAmount, animDuration).Play();
}

void SelectedLetters::ShakeRight(float animDuration) {
    if (container) UIAnimation::PositionX(*container, ShakeAmount, animDuration).Play();
}

// Swings left, right, left, right and back to the centre, then fades the container. With a
// ShakeAmount of 10, x would go to -10, 10, -10, 10 and 0. Each wait lets one move finish before
// the next starts on the same axis, and the whole shake takes five times ShakeAnimDuration.
engine::Routine SelectedLetters::Shake() {
    ShakeLeft(ShakeAnimDuration);
    co_await engine::WaitForSeconds(ShakeAnimDuration);
    ShakeRight(ShakeAnimDuration);
    co_await engine::WaitForSeconds(ShakeAnimDuration);
    ShakeLeft(ShakeAnimDuration);
    co_await engine::WaitForSeconds(ShakeAnimDuration);
    ShakeRight(ShakeAnimDuration);
    co_await engine::WaitForSeconds(ShakeAnimDuration);
    if (container) UIAnimation::PositionX(*container, 0.0f, ShakeAnimDuration).Play();
    co_await engine::WaitForSeconds(ShakeAnimDuration);
    FadeOutContainer();
}

// Without the remapping a cloned strip could go on changing the original's container, background
// and label.
void SelectedLetters::OnCloned(const engine::CloneMap& map) {
    container = map.Remap(container);
    backgroundImage = map.Remap(backgroundImage);
    selectedLettersText = map.Remap(selectedLettersText);
}

}  // namespace Lexilink
