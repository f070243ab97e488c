// A finished level sets off confetti from the board of the built game scene, a finished
// category a larger burst with stars, and with the player's reduced motion a glow that fades
// instead; each is over within two seconds.
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/WordData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/Celebration.h"
#include "features/SeeingOptions.h"
#include "tests/scenes/SceneFixture.h"

namespace Lexilink {
namespace {

// Plays real levels of the English scene by handing the words of the active level to the game
// controller, then counts what the celebration layer shows at set moments of engine time. Start
// has to come before Finish, because it loads the scene and presses play. Particles are counted by
// the component itself, stars by their elements in the layer.
class CelebrationScene : public testing::SceneFixture {
protected:
    // The checks read components and elements, not pixels, so no frames are needed here.
    void SetUp() override {}

    Celebration& Start() {
        platform->prefs().SetString("Language", "EN");
        platform->prefs().SetInt("Requirement", 1);
        Load("Main_Grid_English");
        Find("PlayButton").GetComponent<engine::Button>()->Click();
        engine.Advance(0.5);
        return *Find("Celebration").GetComponent<Celebration>();
    }
    void Finish(int levelIndex) {
        GameController& game = *GameController::Instance();
        game.StartLevel(0, 0, levelIndex);
        for (const WordData& word : game.CurrentActiveLevel()->levelData->Words()) game.OnWordSelected(word.Word);
    }
    int Stars() {
        int count = 0;
        for (size_t i = 0; i < Find("Celebration").childCount(); ++i) {
            const engine::Element& e = *Find("Celebration").child(i);
            // A star counts only while it is switched on, so one left idle in the layer adds
            // nothing.
            count += e.name() == "ConfettiStar" && e.activeSelf() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CelebrationScene, AFinishedLevelBurstsFromTheBoardAndAFinishedCategoryBurstsLargerWithStars) {
    Celebration& celebration = Start();
    EXPECT_EQ(celebration.activeParticles(), 0);
    Finish(0);
    engine.Advance(0.3);
    EXPECT_EQ(celebration.activeParticles(), Celebration::kLevelConfetti);
    EXPECT_EQ(Stars(), 0);
    engine.Advance(2.0);
    EXPECT_EQ(celebration.activeParticles(), 0) << "over within two seconds";
    EXPECT_FALSE(celebration.playing());

    GameController& game = *GameController::Instance();
    const int last = static_cast<int>(game.PackInfos()[0].categoryInfos[0].LevelDatas.size()) - 1;
    // Level 0 is already finished, and the last one is kept back because it completes the
    // category. Each popup is given 2.5 seconds to come up, then skipped, before the next level
    // starts.
    for (int level = 1; level < last; ++level) {
        Finish(level);
        engine.Advance(2.5);
        Find("SkipRewardButton").GetComponent<engine::Button>()->Click();
        engine.Advance(0.5);
    }
    Finish(last);
    engine.Advance(0.3);
    // activeParticles counts confetti and stars together, hence the sum.
    EXPECT_EQ(celebration.activeParticles(), Celebration::kCategoryConfetti + Celebration::kCategoryStars);
    EXPECT_EQ(Stars(), Celebration::kCategoryStars);
    engine.Advance(2.0);
    EXPECT_EQ(celebration.activeParticles(), 0);
}

TEST_F(CelebrationScene, WithReducedMotionTheBurstIsAGlowThatFades) {
    // Stored before Start, so the scene is loaded with the setting in place.
    platform->prefs().SetInt(SeeingOptions::kReducedMotionKey, 1);
    Celebration& celebration = Start();
    engine::Element& glow = Find("CelebrationGlow");
    Finish(0);
    engine.Advance(0.3);
    EXPECT_EQ(celebration.activeParticles(), 0) << "nothing flies";
    ASSERT_TRUE(glow.activeSelf());
    EXPECT_GT(glow.GetComponent<engine::Image>()->color().a, 0.3f);
    // 1.3 seconds after the finish in all.
    engine.Advance(1.0);
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_FALSE(celebration.playing());
}

}  // namespace
}  // namespace Lexilink
