/*
 * Lays out a level's letters on a circle and turns pointer, tap and keyboard input into a spelled
 * word. Setup clears the previous level, borrows letter copies from the pool and places them
 * through Scramble. Drags, taps and typed letters all feed selectedLetterUIs, whose order is the
 * spelling order; the line and the reported word are built from it. While state is Selecting a
 * press owns the selection, and the keyboard entry points refuse. Initialize has to run before
 * Setup, since without the pool no letters are made.
 */
#include "board/LetterWheel.h"

#include <algorithm>
#include <cmath>

#include "board/LetterUI.h"
#include "board/ObjectPool.h"
#include "board/UIAnimation.h"
#include "board/UILine.h"
#include "core/ActiveLevel.h"
#include "core/LevelData.h"
#include "core/PackInfo.h"
#include "core/TextRules.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"

namespace Lexilink {

using engine::Vec2;

void LetterWheel::Initialize() {
    engine::Element& poolContainer = ObjectPool::CreatePoolContainer(element(), "pool_container");
    // Three copies are made up front; the pool grows on demand, so 3 does not limit the number of
    // letters.
    if (letterUITemplate)
        letterUIPool = std::make_shared<ObjectPool>(letterUITemplate->element(), 3, &poolContainer);
    else
        engine::Log::Error("[LetterWheel] No letter template is set; the wheel stays empty");
    letterUIs.clear();
    selectedLetterUIs.clear();
}

// The reset comes first because it leaves state Idle and isAnimatingLetters false; otherwise the
// Scramble that ends CreateLetters could return before placing anything. A level without data
// gives an empty wheel, one without a pack is drawn in white.
void LetterWheel::Setup(const ActiveLevel& level) {
    const std::u16string letters = level.levelData ? Utf16::FromUtf8(level.levelData->Letters()) : std::u16string();
    const engine::Color packColor = level.packInfo ? level.packInfo->color : engine::Color::White();
    ResetLetterWheel();
    if (uiLine) uiLine->SetColor(packColor);
    // Counts UTF-16 units, the same unit CreateLetters turns into one letter each.
    const ScaleInfo* scaleInfo = GetScaleInfo(static_cast<int>(letters.size()));
    // The size is set before the letters are made, because GetLetterPositions derives the circle's
    // radius from it.
    if (scaleInfo) element().SetSizeDelta({scaleInfo->rectTransformSize, scaleInfo->rectTransformSize});
    CreateLetters(letters, packColor, scaleInfo);
}

void LetterWheel::ResetLetterWheel() {
    // A level can start while a finger is down or a shuffle runs; neither may reach the new letters.
    StopAllRoutines();
    // A stopped routine never reaches the line that lowers this flag, so it is lowered here; left
    // up, it would block every later drag and shuffle.
    isAnimatingLetters = false;
    state = State::Idle;
    tapPending_ = false;
    pressedLetter_ = nullptr;
    // The selection is dropped without restoring looks, since CreateLetters resets the colour and
    // indicator of each letter it borrows. Listeners get no event.
    selectedLetterUIs.clear();
    if (uiLine) uiLine->SetPoints({});
    for (LetterUI* letter : letterUIs) {
        // Shuffle animations must end before the copy goes back, or they could still move it after
        // it is lent again.
        UIAnimation::DestroyAllAnimations(letter->element());
        if (letterUIPool) letterUIPool->ReturnObjectToPool(letter->element());
    }
    letterUIs.clear();
}

// Falls back to the last entry when no count matches: with entries for 3, 4 and 5, a seven-letter
// level gets the one for 5. The result points into scaleInfos and holds only until that vector
// changes.
const LetterWheel::ScaleInfo* LetterWheel::GetScaleInfo(int letterCount) const {
    for (const ScaleInfo& info : scaleInfos)
        if (info.letterCount == letterCount) return &info;
    return scaleInfos.empty() ? nullptr : &scaleInfos.back();
}

void LetterWheel::CreateLetters(const std::u16string& characters, engine::Color packColor, const ScaleInfo* scaleInfo) {
    const float s = scaleInfo ? scaleInfo->letterScale : 1.0f;
    if (letterUIPool) {
        // A borrowed copy may still carry its previous text, colour, scale and name, so each of
        // them is written again.
        for (char16_t c : characters) {
            LetterUI* letter = letterUIPool->GetObject<LetterUI>(element());
            if (letter->letterText) {
                letter->letterText->SetText(Utf16::ToUtf8(std::u16string(1, c)));
                letter->letterText->SetColor(normalTextColor);
            }
            if (letter->selectedIndicator) {
                letter->selectedIndicator->SetColor(packColor);
                letter->selectedIndicator->element().SetActive(false);
            }
            letter->element().SetLocalScale({s, s, 1.0f});
            // Named by its letter so that the driver and the tests can find it.
            letter->element().SetName("wheel_letter_" + Utf16::ToUtf8(std::u16string(1, c)));
            // A repeated character gets an entry of its own, so a double letter is two distinct
            // pointers and both can be selected.
            letterUIs.push_back(letter);
        }
    }
    // Places the letters at once. This plays the shuffle sound too, as Scramble does so before it
    // looks at animate.
    Scramble(false);
}

// Spreads the points counter-clockwise from the top, on a circle whose radius is half the shorter
// side. On a 400 by 400 wheel four letters land, up to rounding, at (0, 200), (-200, 0), (0, -200)
// and (200, 0). A count of zero skips the loop and with it the division.
std::vector<Vec2> LetterWheel::GetLetterPositions(int letterCount) const {
    std::vector<Vec2> positions;
    const Vec2 size = element().size();
    const float radius = 0.5f * std::min(size.x, size.y);
    for (int i = 0; i < letterCount; ++i) {
        const float a = static_cast<float>(i) * 360.0f / static_cast<float>(letterCount) * engine::kDegToRad;
        // (0, 1) rotated counter-clockwise by a.
        positions.push_back(Vec2{-std::sin(a), std::cos(a)} * radius);
    }
    return positions;
}

void LetterWheel::Scramble(bool animate) {
    if (playShuffleSound) playShuffleSound();
    // Refuses while a press is under way, as the finger's selection depends on where the letters
    // stand, and while an earlier shuffle still moves them.
    if (state != State::Idle || isAnimatingLetters) return;
    std::vector<Vec2> positions = PickRandomPositionsForLetters();
    if (animate) {
        StartRoutine(AnimateLettersToPositions(std::move(positions)));
        return;
    }
    for (size_t i = 0; i < letterUIs.size() && i < positions.size(); ++i)
        letterUIs[i]->element().SetAnchoredPosition(positions[i]);
}

// Shuffles the slots with 10 * n random swaps, 50 for five letters; a draw where a equals b
// changes nothing. Letter i later takes positions[i].
std::vector<Vec2> LetterWheel::PickRandomPositionsForLetters() {
    const int n = static_cast<int>(letterUIs.size());
    std::vector<Vec2> positions = GetLetterPositions(n);
    // One letter has nowhere else to go, and RandomRange(1, n) below would get an empty range.
    if (n < 2) return positions;
    for (int i = 0; i < 10 * n; ++i) {
        const int a = RandomRange(0, n);
        const int b = RandomRange(0, n);
        Swap(positions, a, b);
    }
    // When the first letter would land within 1 unit of where it stands, it trades slots with a
    // random other letter, so the shuffle shows. Other letters may still keep their places.
    if (Vec2::Distance(positions[0], letterUIs[0]->element().anchoredPosition()) < 1.0f)
        Swap(positions, 0, RandomRange(1, n));
    return positions;
}

void LetterWheel::Swap(std::vector<Vec2>& letterPositions, int index1, int index2) {
    std::swap(letterPositions[static_cast<size_t>(index1)], letterPositions[static_cast<size_t>(index2)]);
}

// The upper bound is exclusive, so RandomRange(0, n) can index a vector of n. The wheel's own
// generator is used after SeedRandom, and also when there is no current platform.
int LetterWheel::RandomRange(int minInclusive, int maxExclusive) {
    // The platform's generator makes a seeded run (the driver, a replay) shuffle the same way.
    if (!seeded_)
        if (engine::Platform* platform = engine::Platform::Current()) return platform->random().Range(minInclusive, maxExclusive);
    return random_.Range(minInclusive, maxExclusive);
}

// Takes the positions by value, because the coroutine outlives the Scramble call that made them.
engine::Routine LetterWheel::AnimateLettersToPositions(std::vector<Vec2> letterPositions) {
    isAnimatingLetters = true;
    for (size_t i = 0; i < letterUIs.size() && i < letterPositions.size(); ++i) {
        engine::Element* rect = &letterUIs[i]->element();
        UIAnimation& x = UIAnimation::PositionX(*rect, letterPositions[i].x, kShuffleDuration);
        x.style = UIAnimation::Style::EaseOut;
        x.Play();
        UIAnimation& y = UIAnimation::PositionY(*rect, letterPositions[i].y, kShuffleDuration);
        y.style = UIAnimation::Style::EaseOut;
        y.Play();
    }
    // Waits as long as the moves last. Meanwhile isAnimatingLetters keeps drags and another
    // shuffle out, since the letters are not yet at their final places.
    co_await engine::WaitForSeconds(kShuffleDuration);
    isAnimatingLetters = false;
    // Letters typed while they moved keep their line.
    UpdateLine();
}

// With tapSpelling the press is only noted, and OnDrag or OnPointerUp later settles whether it was
// a drag or a tap. Otherwise a letter under the finger is selected at once.
void LetterWheel::OnPointerDown(const engine::PointerEvent& eventData) {
    if (tapSpelling && state == State::Idle) {
        tapPending_ = true;
        // Null when the press lands between letters; Tap then does nothing on release.
        pressedLetter_ = LetterAt(eventData.position);
        state = State::Selecting;
        return;
    }
    // Letters typed before the finger came down are not part of its word.
    if (state == State::Idle && !selectedLetterUIs.empty()) CancelSelection();
    // Set only after CancelSelection, which refuses unless state is Idle.
    state = State::Selecting;
    UpdateDrag(eventData.position);
}

void LetterWheel::OnDrag(const engine::PointerEvent& eventData) {
    if (tapPending_) {
        LetterUI* letter = LetterAt(eventData.position);
        // Moving about on the first letter or over empty space leaves the press a possible tap.
        if (!letter || letter == pressedLetter_) return;
        // A second letter reached: a drag, whose word owes nothing to the taps before it.
        tapPending_ = false;
        if (!selectedLetterUIs.empty()) {
            ClearSelectedLetters();
            // ClearSelectedLetters sends no event, so the listeners are told here that the tapped
            // word is gone.
            OnSelectedLettersUpdated.Invoke(std::string());
        }
        // The letter the press began on goes in before UpdateDrag can add the second, so a drag
        // from C to A spells CA.
        if (pressedLetter_) AddSelectedLetter(*pressedLetter_);
    }
    UpdateDrag(eventData.position);
}

void LetterWheel::OnPointerUp(const engine::PointerEvent& eventData) {
    (void)eventData;
    // Idle must be back before Tap runs, as SubmitSelection refuses in any other state.
    state = State::Idle;
    if (tapPending_) {
        tapPending_ = false;
        Tap(pressedLetter_);
        return;
    }
    // The word is reported while its letters are still selected; SubmitSelection does it the other
    // way round and clears first.
    const std::string word = GetSelectedWord();
    if (OnWordSelected.size() > 0 && !word.empty()) OnWordSelected.Invoke(word);
    ClearSelectedLetters();
}

// The order of forms outranks the order on the wheel: each letter is compared with the first form
// before the second form is tried.
bool LetterWheel::SelectTypedLetter(const std::vector<std::string>& forms) {
    if (state != State::Idle) return false;
    for (const std::string& form : forms)
        for (LetterUI* letter : letterUIs) {
            if (!letter->letterText || letter->letterText->text() != form) continue;
            // Letters in use are passed over, so typing L twice takes two different L letters, and
            // with only one L the second finds no match.
            if (std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), letter) != selectedLetterUIs.end()) continue;
            AddSelectedLetter(*letter);
            return true;
        }
    return false;
}

bool LetterWheel::TakeBackLastLetter() {
    if (state != State::Idle || selectedLetterUIs.empty()) return false;
    // Listeners receive the shortened word, which is empty once the only letter is taken back.
    DeleteSelectedLetter(*selectedLetterUIs.back());
    return true;
}

bool LetterWheel::SubmitSelection() {
    if (state != State::Idle || selectedLetterUIs.empty()) return false;
    // Read before the clearing, as GetSelectedWord works from the live selection. A listener that
    // starts a new level or asks hasSelection then finds nothing selected.
    const std::string word = GetSelectedWord();
    ClearSelectedLetters();
    if (OnWordSelected.size() > 0) OnWordSelected.Invoke(word);
    return true;
}

bool LetterWheel::CancelSelection() {
    if (state != State::Idle || selectedLetterUIs.empty()) return false;
    ClearSelectedLetters();
    OnSelectedLettersUpdated.Invoke(std::string());
    return true;
}

// Watches presses outside the wheel too, so that one of them can end a tapped word.
void LetterWheel::OnEnable() {
    engine::PointerRouter* router = engine::PointerRouter::Current();
    if (!router) return;
    router->WatchPresses(*this, [this](Vec2 screen, engine::Element* target) {
        if (!tapSpelling || state != State::Idle || selectedLetterUIs.empty()) return;
        // Walks up from the pressed element; a press on the wheel or anything below it is left to
        // OnPointerDown. A null target counts as off the wheel.
        for (const engine::Element* e = target; e; e = e->parent())
            if (e == &element()) return;
        engine::Canvas* canvas = submitArea ? engine::Canvas::Of(*submitArea) : nullptr;
        // The area is tested by its rectangle and not by target, so a press on something drawn
        // over it still submits. With no area, or an inactive one, the word is cancelled.
        if (canvas && submitArea->activeInHierarchy() && canvas->RectangleContainsScreenPoint(*submitArea, screen))
            SubmitSelection();
        else
            CancelSelection();
    });
}

void LetterWheel::OnDisable() {
    if (engine::PointerRouter* router = engine::PointerRouter::Current()) router->StopWatchingPresses(*this);
}

// Compares in the wheel's local coordinates, so selectThreshold is in those units and not in
// screen pixels. If two letters are in reach, the earlier one in letterUIs wins.
LetterUI* LetterWheel::LetterAt(Vec2 screenPosition) const {
    engine::Canvas* canvas = engine::Canvas::Of(element());
    engine::Vec2 local;
    if (!canvas || !canvas->ScreenPointToLocalPointInRectangle(element(), screenPosition, local)) return nullptr;
    for (LetterUI* letter : letterUIs)
        if (Vec2::Distance(local, letter->element().anchoredPosition()) <= selectThreshold) return letter;
    return nullptr;
}

// With C and A selected, tapping A submits CA, tapping C does nothing and tapping T adds it.
void LetterWheel::Tap(LetterUI* letter) {
    if (!letter) return;
    if (!selectedLetterUIs.empty() && selectedLetterUIs.back() == letter) {
        SubmitSelection();
        return;
    }
    if (std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), letter) == selectedLetterUIs.end())
        AddSelectedLetter(*letter);
}

void LetterWheel::UpdateDrag(Vec2 screenPosition) {
    if (isAnimatingLetters) return;
    engine::Canvas* canvas = engine::Canvas::Of(element());
    engine::Vec2 local;
    if (!canvas || !canvas->ScreenPointToLocalPointInRectangle(element(), screenPosition, local)) return;
    UpdateDragLocal(local);
}

// Selecting comes first, so the line already includes a letter just reached. Taking a letter back
// happens inside UpdateLine, and so only while lineFollowsFinger is set.
void LetterWheel::UpdateDragLocal(Vec2 localPosition) {
    if (isAnimatingLetters) return;
    UpdateSelectedLetters(localPosition);
    if (lineFollowsFinger) UpdateLine(localPosition);
}

void LetterWheel::UpdateSelectedLetters(Vec2 p) {
    for (LetterUI* letter : letterUIs) {
        // Skipping selected letters means that resting on one adds it only once.
        if (std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), letter) != selectedLetterUIs.end()) continue;
        if (Vec2::Distance(p, letter->element().anchoredPosition()) <= selectThreshold) AddSelectedLetter(*letter);
    }
}

void LetterWheel::SetLetterSelectedLook(LetterUI& letterUI, bool selected) {
    if (letterUI.letterText) letterUI.letterText->SetColor(selected ? selectedTextColor : normalTextColor);
    if (letterUI.selectedIndicator) letterUI.selectedIndicator->element().SetActive(selected);
}

// Appends without looking for duplicates, so callers must pass a letter that is not yet selected.
// The event goes last, when look and line already match the selection.
void LetterWheel::AddSelectedLetter(LetterUI& letterUI) {
    selectedLetterUIs.push_back(&letterUI);
    SetLetterSelectedLook(letterUI, true);
    UpdateLine();
    OnSelectedLettersUpdated.Invoke(GetSelectedWord());
}

void LetterWheel::DeleteSelectedLetter(LetterUI& letterUI) {
    auto it = std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), &letterUI);
    // letterUI refers to the letter itself and not to the vector's slot, so it stays valid after
    // the erase.
    if (it != selectedLetterUIs.end()) selectedLetterUIs.erase(it);
    SetLetterSelectedLook(letterUI, false);
    UpdateLine();
    OnSelectedLettersUpdated.Invoke(GetSelectedWord());
}

void LetterWheel::UpdateLine() {
    if (uiLine) uiLine->SetPoints(GetSelectedLetterUIPositions());
}

// Draws the line through the selected letters and on to the finger, and takes off the last letter
// when the finger is back at the one before it.
void LetterWheel::UpdateLine(Vec2 p) {
    auto buildPoints = [&] {
        std::vector<Vec2> points = GetSelectedLetterUIPositions();
        // The finger adds a point only when it is farther than selectThreshold from the last
        // letter, so the line ends either at the finger or at that letter.
        if (!points.empty() && Vec2::Distance(p, points.back()) > selectThreshold) points.push_back(p);
        return points;
    };
    std::vector<Vec2> points = buildPoints();
    const size_t count = selectedLetterUIs.size();
    if (count >= 2 && !points.empty()) {
        const Vec2 secondToLast = selectedLetterUIs[count - 2]->element().anchoredPosition();
        // With a threshold of 60, A at (0, 200), B at (0, -200) and the finger at (0, 150), the
        // end point is 350 from B and 50 from A, so B is taken off.
        if (Vec2::Distance(points.back(), secondToLast) <= selectThreshold) {
            DeleteSelectedLetter(*selectedLetterUIs[count - 1]);
            // The deletion shortened the selection and drew a line without the finger, so the
            // points are built again.
            points = buildPoints();
        }
    }
    lastPosition_Before = p;
    if (uiLine) uiLine->SetPoints(points);
}

std::vector<Vec2> LetterWheel::GetSelectedLetterUIPositions() const {
    std::vector<Vec2> positions;
    positions.reserve(selectedLetterUIs.size());
    for (const LetterUI* letter : selectedLetterUIs) positions.push_back(letter->element().anchoredPosition());
    return positions;
}

std::string LetterWheel::GetSelectedWord() const {
    std::string word;
    for (const LetterUI* letter : selectedLetterUIs)
        if (letter->letterText) word += letter->letterText->text();
    return word;
}

void LetterWheel::ClearSelectedLetters() {
    // Looks are restored while the list still names the letters. No event is sent; callers that
    // want listeners to see an empty word, such as CancelSelection, send it themselves.
    for (LetterUI* letter : selectedLetterUIs) SetLetterSelectedLook(*letter, false);
    selectedLetterUIs.clear();
    UpdateLine();
}

// Initialize builds the pool from whatever letterUITemplate points at, so that pointer is remapped
// along with the line and the submit area.
void LetterWheel::OnCloned(const engine::CloneMap& map) {
    uiLine = map.Remap(uiLine);
    submitArea = map.Remap(submitArea);
    letterUITemplate = map.Remap(letterUITemplate);
}

}  // namespace Lexilink
