// The rating prompt as the game scene builds it: it opens after ten minutes in a game scene,
// counts from each scene's start, and stays away once the player has rated.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/scenes/SceneFixture.h"

namespace Lexilink {
namespace {

class RatingPromptScene : public testing::SceneFixture {
protected:
    // Ten minutes of frames: nothing here is drawn.
    void SetUp() override {}

    bool PromptShown() { return Find("Popup_rate_us").activeInHierarchy(); }
    engine::Element& Prompt() { return Find("Popup_rate_us"); }
    void Tap(engine::Element& element) { element.GetComponent<engine::Button>()->onClick.Invoke(); }
};

TEST_F(RatingPromptScene, OpensOnItsStarPageAfterTenMinutesAndAFourStarRatingAsksForFeedback) {
    Load("Main_Grid_English");
    engine.Advance(599);
    EXPECT_FALSE(PromptShown());
    engine.Advance(1.5);
    ASSERT_TRUE(PromptShown());
    engine::Element& prompt = Prompt();
    EXPECT_TRUE(prompt.FindPath("StarPage")->activeSelf());
    EXPECT_FALSE(prompt.FindPath("FeedbackPage")->activeSelf());
    EXPECT_FALSE(prompt.FindPath("StarPage/RateButton")->GetComponent<engine::Button>()->interactable());
    for (int star = 1; star <= 5; ++star)
        EXPECT_EQ(prompt.FindPath("StarPage/Star" + std::to_string(star))->GetComponent<engine::Image>()->picturePath(),
                  "Stars/empty star");

    Tap(*prompt.FindPath("StarPage/Star4"));
    EXPECT_EQ(prompt.FindPath("StarPage/Star4")->GetComponent<engine::Image>()->picturePath(), "Stars/4");
    EXPECT_EQ(prompt.FindPath("StarPage/Star5")->GetComponent<engine::Image>()->picturePath(), "Stars/empty star");
    Tap(*prompt.FindPath("StarPage/RateButton"));
    EXPECT_EQ(platform->prefs().GetInt("User_Rate_OurGame", 0), 1);
    EXPECT_FALSE(platform->prefs().HasKey("User_Rate_OurGame_5Stars"));
    EXPECT_TRUE(prompt.FindPath("FeedbackPage")->activeSelf());
    Tap(*prompt.FindPath("FeedbackPage/LaterButton"));
    EXPECT_FALSE(PromptShown());

    // Rated: the next scene start does not count at all.
    Load("Main_Grid_English");
    engine.Advance(601);
    EXPECT_FALSE(PromptShown());
}

TEST_F(RatingPromptScene, EachGameSceneCountsFromItsOwnStart) {
    Load("Main_Grid_English");
    engine.Advance(400);
    Load("Main_Grid_English");
    engine.Advance(400);
    EXPECT_FALSE(PromptShown()) << "the time of the scene before does not carry over";
    engine.Advance(201);
    EXPECT_TRUE(PromptShown());
}

}  // namespace
}  // namespace Lexilink
