// The "level_complete" popup: the pack's picture and name, the completed line, the game points
// counting up, the category's progress bar with its chest, and the four ways out (next level,
// next level with the reward, with three times the reward after a video, back).
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "ui/Popup.h"

namespace engine {
class Element;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Lexilink {

struct ActiveLevel;
class ChestAnimation;
class CoinAnimation_;
class RibbonEffects;

class LevelCompletePopup : public engine::ComponentBase<LevelCompletePopup, Popup> {
public:
    // Where the category bar starts before the first level of a category.
    static constexpr float kProgressStart = 0.095f;

    // ---- Set in the scene ----
    engine::Image* backgroundImage = nullptr;
    engine::Text* packNameText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* categoryText = nullptr;
    engine::Text* extraWordsText = nullptr;
    engine::Element* extraWordsCoinMarker = nullptr;
    engine::Text* nextLevelButtonText = nullptr;
    engine::Text* gamePointsText = nullptr;
    // The captions of the category chest's two buttons, which say what each pays.
    engine::Text* chestCollectText = nullptr;
    engine::Text* chestVideoText = nullptr;
    engine::Slider* categoryProgressSlider = nullptr;
    engine::Image* categoryProgressBar = nullptr;
    engine::Element* categoryCoinPrizeIcon = nullptr;
    ChestAnimation* chestAnimation_Reference = nullptr;
    RibbonEffects* RibbonEffectsReference = nullptr;
    CoinAnimation_* coinAnimation_Reference = nullptr;
    engine::Element* progress_Bar_Bg = nullptr;
    engine::Element* progress_Bar_ = nullptr;
    engine::Element* progress_Bar_Text = nullptr;
    // The level reward's line (its coin, then its amount), centred on the panel as a pair
    // whatever the amount's length in the language.
    engine::Element* rewardLine = nullptr;
    engine::Text* rewardAmountText = nullptr;
    // Holds the chest at the bar's end; on a replay, with no bar, the chest and the prize coin
    // stand side by side, centred where the bar would be.
    engine::Element* chestSpot = nullptr;

    // The counting sequence while it runs.
    engine::RoutineHandle animationEnumerator;
    // Milliseconds of the clock the counting follows; the system clock when unset.
    std::function<double()> clockMilliseconds;

    void OnShowing(const std::optional<PopupData>& inData) override;

    void OnPlayNextClicked();
    void OnPlayNextClicked_();
    void watch_Video_x3();
    void watch_Video_x3_(bool result);
    void OnBackClicked();

    // The bar's positions around a level: before it (k − 1 of n done) and after it.
    static float ProgressBefore(int categoryLevelNumber, int categoryLevelCount);
    static float ProgressAfter(int categoryLevelNumber, int categoryLevelCount);

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Animate(int currentGamePoints, int awardedGamePoints, float categoryProgressFromValue,
                            float categoryProgressToValue);
    engine::Routine OnPLayBext_Clicked_IE();
    void StopCounting();
    void RefreshCoins();
    double NowMilliseconds() const;
    void CentreRewardLine();
    void PlaceBarIcons(bool replay);
    void ShowBarFigure(int done, int count);

    std::optional<std::pair<int, int>> barFigure_;  // levels done and in the category, shown on the bar
    bool restPlacesKept_ = false;
    engine::Vec2 prizeRest_, chestSpotRest_;

    // A reward is being collected: the popup closes in a moment and pays nothing more.
    bool collecting_ = false;
};

}  // namespace Lexilink
