/*
 * Runs the loading screen from its first frame to the scene it opens, counting frames and
 * recording the bar's fill. The fixture registers the possible target scenes, and one helper
 * builds the start-up scene and steps the engine until the active scene changes. The choice of
 * scene is also asked for directly through NextSceneName, which reads the stored language, so a
 * preference has to be written before the call.
 */
#include "ui/Loading.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/ui/UiFixture.h"

namespace Lexilink {
namespace {

class LoadingTest : public testing::UiFixture {
protected:
    void SetUp() override {
        // Empty builders suffice, since only the name of the opened scene is checked.
        for (const char* name : {"LanguagePage", "Main_Grid", "Main_Grid_Almanca", "Main_Grid_Litvanca"})
            engine.scenes().RegisterBuilder(name, [](engine::Scene&) {});
    }

    // Frames from the start-up scene's first frame until it is replaced; -1 if it never is.
    int FramesUntilNextScene(std::vector<float>* fills = nullptr) {
        Build([this](engine::Element& root) {
            bar = &root.CreateChild("bar").AddComponent<engine::Image>();
            bar->SetType(engine::Image::Type::Filled);
            bar->SetFillAmount(0.7f);  // the start resets it
            root.AddComponent<Loading>().progressbar = bar;
        });
        // The limit ends the test with -1 rather than looping forever if no scene is ever opened.
        for (int frame = 1; frame <= 2000; ++frame) {
            engine.Step();
            // The scene is checked before the bar is read, because the bar belongs to the scene
            // being replaced.
            if (engine.scenes().activeSceneName() != "Test") return frame;
            if (fills) fills->push_back(bar->fillAmount());
        }
        return -1;
    }

    engine::Image* bar = nullptr;
};

TEST_F(LoadingTest, TheBarFillsIn501FramesThenOpensTheLanguagePage) {
    std::vector<float> fills;
    // 501 frames of filling; the frame after the bar is full loads the next scene.
    EXPECT_EQ(FramesUntilNextScene(&fills), 502);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LanguagePage");
    ASSERT_EQ(fills.size(), 501u);
    EXPECT_FLOAT_EQ(fills.front(), 0.002f);
    // Strictly rising fills rule out a frame that stands still or falls back.
    for (size_t i = 1; i < fills.size(); ++i) ASSERT_GT(fills[i], fills[i - 1]) << i;
    EXPECT_LT(fills[499], 1.0f) << "500 steps leave the bar just short of full";
    EXPECT_EQ(fills[500], 1.0f);
}

TEST_F(LoadingTest, TheStoredLanguageChoosesTheGameScene) {
    struct Case {
        const char* stored;
        const char* scene;
    };
    for (const Case& c : {Case{"AL", "Main_Grid_Almanca"}, Case{"TR", "Main_Grid"}, Case{"L\u0130", "Main_Grid_Litvanca"}}) {
        platform->prefs().SetString("Language", c.stored);
        EXPECT_EQ(Loading::NextSceneName(), c.scene) << c.stored;
    }
    // The same choice again, this time through a full run of the screen.
    platform->prefs().SetString("Language", "AL");
    EXPECT_EQ(FramesUntilNextScene(), 502);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Main_Grid_Almanca");
}

TEST_F(LoadingTest, AnUnknownStoredCodeOpensTheLanguagePage) {
    engine::LogCapture log;
    platform->prefs().SetString("Language", "XX");
    EXPECT_EQ(Loading::NextSceneName(), "LanguagePage");
    EXPECT_TRUE(log.Contains("Stored language \"XX\" is unknown", engine::LogLevel::Warning));
    // A missing code leads to the same page as an unknown one.
    platform->prefs().DeleteKey("Language");
    EXPECT_EQ(Loading::NextSceneName(), "LanguagePage");
}

}  // namespace
}  // namespace Lexilink
