/*
 * Runs the popup shown after a level: it fills in the captions, counts up the points, moves the
 * pack's progress bar and opens the chest when that bar is full. OnShowing sets everything to its
 * starting state and, for a first completion, starts Animate; a replayed level gets no counting.
 * The chest's buttons pay the level reward once or threefold, with collecting_ guarding against a
 * second payment, and then close through a shared routine. Each way out stops the counting, resets
 * the chest and refreshes the coin display before Hide reports the player's choice.
 */
#include "ui/LevelCompletePopup.h"

#include <algorithm>
#include <string>

#include "board/Utilities.h"
#include "core/ActiveLevel.h"
#include "ui/CoinController.h"
#include "core/GameController.h"
#include "core/LevelCompletePopupData.h"
#include "core/LevelData.h"
#include "core/PackInfo.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/Audio_DontDestroy.h"
#include "features/ChestAnimation.h"
#include "features/CoinAnimation_.h"
#include "features/RibbonEffects.h"
#include "services/AdsController.h"
#include "services/PlayFabLogin.h"
#include "ui/LanguageController.h"
#include "ui/LevelCaptions.h"
#include "ui/SceneCaptions.h"

namespace Lexilink {

namespace {

// Clamped, and exact at both ends so a full bar reads exactly 1.
float Lerp(float a, float b, float t) {
    // In Animate the last step can arrive after the end time, giving a t above 1; the clamp keeps
    // the value from overshooting.
    t = std::clamp(t, 0.0f, 1.0f);
    // Returns b itself at the end, because a + (b - a) can miss b by a rounding error and Animate
    // compares the bar with exactly 1.
    return t >= 1.0f ? b : a + (b - a) * t;
}

void SetActive(engine::Element* element, bool active) {
    if (element) element->SetActive(active);
}

void SetShown(engine::Text* text, bool active) {
    if (text) text->element().SetActive(active);
}

void PlayLevelOpeningSound() {
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->Play("Level_Opening_Sound_");
}

// Used for the button captions as well as for the payments, so both follow the same price. Without
// the economy controller it is the code default.
int32_t LevelRewardCoins() {
    const PlayFabLogin* economy = PlayFabLogin::Instance();
    return economy ? economy->LevelComplete_Price : PlayFabLogin().LevelComplete_Price;
}

}  // namespace

// The bar's position before this level counts: level 3 of 10 lies 2/10 of the way from
// kProgressStart to 1. An empty category returns the start value, which avoids a division by zero.
float LevelCompletePopup::ProgressBefore(int categoryLevelNumber, int categoryLevelCount) {
    if (categoryLevelCount <= 0) return kProgressStart;
    return Lerp(kProgressStart, 1.0f, static_cast<float>(categoryLevelNumber - 1) / static_cast<float>(categoryLevelCount));
}

// The same scale with this level included: level 3 of 10 gives 3/10 of the way, and level 10 of 10
// gives exactly 1, the value that opens the chest.
float LevelCompletePopup::ProgressAfter(int categoryLevelNumber, int categoryLevelCount) {
    if (categoryLevelCount <= 0) return kProgressStart;
    return Lerp(kProgressStart, 1.0f, static_cast<float>(categoryLevelNumber) / static_cast<float>(categoryLevelCount));
}

// clockMilliseconds, when set, replaces the system clock, so the counting can be driven by another
// source of time.
double LevelCompletePopup::NowMilliseconds() const {
    return clockMilliseconds ? clockMilliseconds() : Utilities::SystemTimeInMilliseconds();
}

void LevelCompletePopup::OnShowing(const std::optional<PopupData>& inData) {
    const std::optional<LevelCompletePopupData> data = inData ? LevelCompletePopupData::Unpack(*inData) : std::nullopt;
    if (!data) {
        engine::Log::Error("[LevelCompletePopup] Shown without the completed level");
        return;
    }
    // Makes the chest's buttons payable again for this showing.
    collecting_ = false;
    // Each showing starts with the chest closed and the next button and bar in place, however
    // the last one was left.
    if (chestAnimation_Reference) chestAnimation_Reference->reverseAll();
    const ActiveLevel& level = data->level;
    const int32_t currentGamePoints = data->gamePointsBefore;
    if (!level.packInfo || !level.categoryInfo || !level.levelData) {
        engine::Log::Error("[LevelCompletePopup] The completed level is incomplete");
        return;
    }
    const PackInfo& pack = *level.packInfo;
    const LevelData& levelData = *level.levelData;

    if (backgroundImage) backgroundImage->SetPicture(pack.background);
    if (packNameText) packNameText->SetText(pack.packName);

    const LanguageController* language = LanguageController::Instance();
    // Without a language controller the code is empty, no caption is found, and the level and
    // next-button labels keep their text.
    const std::string code = language ? language->Language : std::string();
    if (levelText)
        if (auto line = LevelCaptions::CompletedLine(code, levelData.GameLevelNumber)) levelText->SetText(*line);
    if (nextLevelButtonText)
        if (auto caption = LevelCaptions::NextButton(code, levelData.GameLevelNumber + 1, data->lastLevel))
            nextLevelButtonText->SetText(*caption);

    // The total before the award; Animate counts on from here.
    if (gamePointsText) gamePointsText->SetText(std::to_string(currentGamePoints));
    // The chest's buttons pay the level reward, or three times it for a video: each says how much,
    // on a line under its caption.
    const auto payCaption = [&code](engine::Text* label, std::string_view caption, int32_t coins) {
        if (!label) return;
        // A caption without a translation is shown as passed in. With a reward of 25 the two
        // buttons end in "+25" and "+75".
        const std::string_view shown = SceneCaptions::Translate(caption, code).value_or(caption);
        label->SetText(std::string(shown) + "\n+" + std::to_string(coins));
    };
    payCaption(chestCollectText, "COLLECT", LevelRewardCoins());
    payCaption(chestVideoText, "x3 VIDEO", 3 * LevelRewardCoins());
    CentreRewardLine();
    SetActive(categoryCoinPrizeIcon, true);
    SetActive(extraWordsCoinMarker, true);
    PlaceBarIcons(data->alreadyCompleted);

    engine::Element* slider = categoryProgressSlider ? &categoryProgressSlider->element() : nullptr;
    // A replayed level returns here, before the save and the counting, so its bar stays hidden and
    // Animate does not open the chest.
    if (data->alreadyCompleted) {
        SetShown(categoryText, false);
        SetShown(extraWordsText, false);
        SetActive(slider, false);
        return;
    }

    SetShown(categoryText, true);
    SetActive(slider, true);
    const int k = levelData.CategoryLevelNumber;
    const int n = static_cast<int>(level.categoryInfo->LevelDatas.size());
    if (categoryText)
        categoryText->SetText(pack.packName + " " + std::to_string(k) + " / " + std::to_string(n));
    const float from = ProgressBefore(k, n);
    const float to = ProgressAfter(k, n);
    if (categoryProgressSlider) categoryProgressSlider->SetValue(from);
    if (categoryProgressBar) categoryProgressBar->SetColor(pack.color);
    // The figure starts one level behind and Animate adds the one: level 3 of 10 shows "2/10"
    // first and "3/10" once the bar has moved.
    ShowBarFigure(k - 1, n);

    // Ends a count still running from an earlier showing, since two routines would write the same
    // labels.
    StopCounting();
    if (GameController* game = GameController::Instance()) game->Save();
    animationEnumerator = StartRoutine(Animate(currentGamePoints, data->gamePointsAwarded, from, to));
}

engine::Routine LevelCompletePopup::Animate(int currentGamePoints, int awardedGamePoints,
                                            float categoryProgressFromValue, float categoryProgressToValue) {
    constexpr double kStepMilliseconds = 500;
    constexpr double kBetweenSeconds = 0.25;
    // Waits until the popup has faded in, plus a quarter of a second, so the counting is not lost
    // behind the fade.
    co_await engine::WaitForSeconds(fadeAnimationDuration + kBetweenSeconds);

    double end = NowMilliseconds() + kStepMilliseconds;
    while (true) {
        const double now = NowMilliseconds();
        // Runs from 0 to 1 over the 500 ms: with 250 ms left it is 0.5. It follows the clock, not
        // the frame count, so a slow device takes larger steps but the same time.
        const float t = static_cast<float>(1.0 - (end - now) / kStepMilliseconds);
        // Counts from the first awarded point. With 200 points and 10 awarded it shows 201 at the
        // start, 205 halfway (5.5 cut to 5) and 210 at the end.
        const int shown = currentGamePoints + static_cast<int>(Lerp(1.0f, static_cast<float>(awardedGamePoints), t));
        if (gamePointsText) gamePointsText->SetText(std::to_string(shown));
        // Tested after the label is written, so the last pass leaves the exact final total. The
        // bar's loop below keeps the same order.
        if (now >= end) break;
        co_await engine::NextFrame();
    }

    end = NowMilliseconds() + kStepMilliseconds;
    while (true) {
        const double now = NowMilliseconds();
        const float t = static_cast<float>(1.0 - (end - now) / kStepMilliseconds);
        if (categoryProgressSlider)
            categoryProgressSlider->SetValue(Lerp(categoryProgressFromValue, categoryProgressToValue, t));
        if (now >= end) break;
        co_await engine::NextFrame();
    }
    // Only now does the figure count the finished level, in step with the bar that has just
    // arrived.
    if (barFigure_) ShowBarFigure(barFigure_->first + 1, barFigure_->second);

    co_await engine::WaitForSeconds(2 * kBetweenSeconds);
    // The exact comparison works because ProgressAfter and Lerp both return 1 itself for the last
    // level of the category. Without a slider the chest is not opened here.
    if (categoryProgressSlider && categoryProgressSlider->value() == 1.0f) {
        SetActive(progress_Bar_Bg, false);
        SetActive(progress_Bar_, false);
        SetActive(progress_Bar_Text, false);
        if (chestAnimation_Reference) chestAnimation_Reference->run_chestAnim();
    }
    // The routine is over, so its handle is cleared and StopCounting has nothing left to stop.
    animationEnumerator = {};
}

void LevelCompletePopup::ShowBarFigure(int done, int count) {
    // Kept even without a label, because Animate raises the figure from these stored numbers.
    barFigure_ = {done, count};
    engine::Text* figure = progress_Bar_Text ? progress_Bar_Text->GetComponent<engine::Text>() : nullptr;
    if (figure) figure->SetText(std::to_string(done) + "/" + std::to_string(count));
}

void LevelCompletePopup::CentreRewardLine() {
    if (!rewardLine || !rewardAmountText) return;
    // The coin (80 wide, 5 in from the line's left edge), a gap of 20, then the amount, which
    // starts 105 in; the line is 600 wide with its pivot in the middle.
    const float amountWidth = std::min(rewardAmountText->preferredWidth(), rewardAmountText->element().size().x);
    const float pairWidth = 80 + 20 + amountWidth;
    const float lineWidth = rewardLine->size().x;
    const engine::Vec2 at = rewardLine->anchoredPosition();
    // Moves the line so that coin and amount together are centred on its anchor. With an amount 60
    // wide the pair is 160 and x becomes 300 - 5 - 80 = 215: the line's left edge is then at -85,
    // the coin starts at -80 and the amount ends at 80.
    rewardLine->SetAnchoredPosition({lineWidth / 2 - 5 - pairWidth / 2, at.y});
}

void LevelCompletePopup::PlaceBarIcons(bool replay) {
    if (!categoryCoinPrizeIcon || !chestSpot) return;
    // The design positions are read once, before anything has been moved; reading them after a
    // replay would take shifted places for the rest.
    if (!restPlacesKept_) {
        prizeRest_ = categoryCoinPrizeIcon->anchoredPosition();
        chestSpotRest_ = chestSpot->anchoredPosition();
        restPlacesKept_ = true;
    }
    // Both go back to their rest first, so shifts do not add up over several showings. For a first
    // completion this is all that happens.
    categoryCoinPrizeIcon->SetAnchoredPosition(prizeRest_);
    chestSpot->SetAnchoredPosition(chestSpotRest_);
    const engine::Element* chest = chestAnimation_Reference ? chestAnimation_Reference->chest_Obj : nullptr;
    const engine::Element* panel = chestSpot->parent();
    if (!replay || !chest || !panel) return;
    // Both at their rest, in the panel's units: the pair moves sideways until its middle is the
    // panel's middle, at the height of the bar.
    const engine::Vec2 prizeAt = panel->InverseTransformPoint(categoryCoinPrizeIcon->worldPosition());
    const engine::Vec2 chestAt = panel->InverseTransformPoint(chest->worldPosition());
    // Half the sum of both x values is their middle, and the minus sign brings it to 0. A prize at
    // -100 and a chest at 300 give a shift of -100 and end at -200 and 200.
    const float shift = -0.5f * (prizeAt.x + chestAt.x);
    categoryCoinPrizeIcon->SetAnchoredPosition({prizeRest_.x + shift, prizeRest_.y});
    // The spot also moves by the difference in height, which lifts or lowers the chest to the
    // prize's level: prize at 40 and chest at 10 means 30 up.
    chestSpot->SetAnchoredPosition({chestSpotRest_.x + shift, chestSpotRest_.y + (prizeAt.y - chestAt.y)});
}

// May be called with nothing running; the cleared handle makes a second call do nothing.
void LevelCompletePopup::StopCounting() {
    if (animationEnumerator) StopRoutine(animationEnumerator);
    animationEnumerator = {};
}

// Writes the balance the game holds into the coin display, and skips it if either controller is
// absent.
void LevelCompletePopup::RefreshCoins() {
    const GameController* game = GameController::Instance();
    CoinController* coins = CoinController::Instance();
    if (game && coins) coins->SetCoinsText(game->Coins);
}

// Goes on to the next level without paying a reward. The counting is stopped before the chest is
// reset, otherwise Animate could still open it afterwards.
void LevelCompletePopup::OnPlayNextClicked() {
    StopCounting();
    if (chestAnimation_Reference) chestAnimation_Reference->reverseAll();
    RefreshCoins();
    PlayLevelOpeningSound();
    Hide(false, PackChoice(LevelCompleteChoice::PlayNext));
}

// Pays the single reward. The flag is set before the payment, so further taps during the coin
// animation are ignored.
void LevelCompletePopup::OnPlayNextClicked_() {
    if (collecting_) return;
    collecting_ = true;
    if (GameController* game = GameController::Instance()) game->GiveCoins(LevelRewardCoins(), "LevelComplete_Reward");
    StartRoutine(OnPLayBext_Clicked_IE());
}

void LevelCompletePopup::watch_Video_x3() {
    AdsController* ads = AdsController::Instance();
    if (!ads) {
        engine::Log::Warning("[LevelCompletePopup] No advert controller for the rewarded video");
        return;
    }
    // The payment waits for the advert's result, which arrives in watch_Video_x3_.
    ads->showAdd([this](bool result) { watch_Video_x3_(result); });
}

void LevelCompletePopup::watch_Video_x3_(bool result) {
    // A video that was not completed pays nothing and leaves the buttons usable. The flag also
    // stops a result that arrives while a collection is already under way.
    if (!result || collecting_) return;
    collecting_ = true;
    if (GameController* game = GameController::Instance())
        game->GiveCoins(3 * LevelRewardCoins(), "LevelComplete_x3");
    StartRoutine(OnPLayBext_Clicked_IE());
}

// The common ending of both payments, started after the coins have been given. It leaves two
// seconds for the coin animation, then closes the popup as OnPlayNextClicked does.
engine::Routine LevelCompletePopup::OnPLayBext_Clicked_IE() {
    if (coinAnimation_Reference) coinAnimation_Reference->run_Animation();
    co_await engine::WaitForSeconds(2);
    StopCounting();
    if (chestAnimation_Reference) chestAnimation_Reference->reverseAll();
    RefreshCoins();
    PlayLevelOpeningSound();
    collecting_ = false;
    Hide(false, PackChoice(LevelCompleteChoice::PlayNext));
}

// Resets the popup like the other exits, but reports Back and plays no level-opening sound.
void LevelCompletePopup::OnBackClicked() {
    StopCounting();
    if (chestAnimation_Reference) chestAnimation_Reference->reverseAll();
    RefreshCoins();
    Hide(false, PackChoice(LevelCompleteChoice::Back));
}

// Points the copied references at the clone's own elements. A new pointer field needs a line here,
// or the clone would keep working on the original's element.
void LevelCompletePopup::OnCloned(const engine::CloneMap& map) {
    Popup::OnCloned(map);
    backgroundImage = map.Remap(backgroundImage);
    packNameText = map.Remap(packNameText);
    levelText = map.Remap(levelText);
    categoryText = map.Remap(categoryText);
    extraWordsText = map.Remap(extraWordsText);
    extraWordsCoinMarker = map.Remap(extraWordsCoinMarker);
    nextLevelButtonText = map.Remap(nextLevelButtonText);
    gamePointsText = map.Remap(gamePointsText);
    chestCollectText = map.Remap(chestCollectText);
    chestVideoText = map.Remap(chestVideoText);
    categoryProgressSlider = map.Remap(categoryProgressSlider);
    categoryProgressBar = map.Remap(categoryProgressBar);
    categoryCoinPrizeIcon = map.Remap(categoryCoinPrizeIcon);
    rewardLine = map.Remap(rewardLine);
    rewardAmountText = map.Remap(rewardAmountText);
    chestSpot = map.Remap(chestSpot);
    // The kept positions were measured on the original, so the clone has to read its own on its
    // first PlaceBarIcons.
    restPlacesKept_ = false;
    chestAnimation_Reference = map.Remap(chestAnimation_Reference);
    RibbonEffectsReference = map.Remap(RibbonEffectsReference);
    coinAnimation_Reference = map.Remap(coinAnimation_Reference);
    progress_Bar_Bg = map.Remap(progress_Bar_Bg);
    progress_Bar_ = map.Remap(progress_Bar_);
    progress_Bar_Text = map.Remap(progress_Bar_Text);
}

}  // namespace Lexilink
