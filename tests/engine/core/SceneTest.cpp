/*
 * Loads scenes in a real engine and reads from a journal which lifecycle calls their components
 * received, and in what order. Builders are registered by name and fill a scene when it is loaded.
 * LoadSceneNow switches at once, while LoadScene leaves a request that is carried out at the end
 * of the frame. Elements moved to the persistent scene stay out of that exchange.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// The id tells which of several instances a search returned.
struct Controller : ComponentBase<Controller> {
    int id = 0;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterBuilder("First", [this](Scene& scene) {
            scene.root().CreateChild("Counter").AddComponent<Recorder>(&journal, "first").recordUpdates = true;
        });
        engine.scenes().RegisterBuilder("Second", [](Scene& scene) {
            scene.root().CreateChild("C").AddComponent<Controller>().id = 2;
        });
        // Awake and OnEnable of "first" are in the journal before a test begins; Start follows
        // with the first step. Tests that want only later entries clear the journal.
        engine.scenes().LoadSceneNow("First");
    }

    // Declared before the engine and so destroyed after it: components can still note their last
    // calls while the engine goes down.
    Journal journal;
    Engine engine;
};

TEST_F(SceneTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    struct RequestsLoad : ComponentBase<RequestsLoad> {
        void Update(float) override { Engine::Current()->scenes().LoadScene("Second"); }
    };
    engine.scenes().activeScene()->root().CreateChild("Req").AddComponent<RequestsLoad>();
    engine.Step();
    // The old scene ran its whole frame before the change.
    EXPECT_EQ(journal, (Journal{"first:Awake", "first:OnEnable", "first:Start", "first:Update", "first:LateUpdate",
                                "first:OnDisable", "first:OnDestroy"}));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Second");
    EXPECT_FALSE(engine.scenes().pendingLoad().has_value());
    ASSERT_NE(engine.FindObjectOfType<Controller>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Controller>()->id, 2);
}

TEST_F(SceneTest, FindObjectOfTypeSearchesTheActiveSceneFirstThenThePersistentOne) {
    Element& keeper = engine.scenes().activeScene()->root().CreateChild("Keeper");
    keeper.AddComponent<Controller>().id = 10;
    engine.scenes().DontDestroyOnLoad(keeper);
    // The active scene holds no Controller at this point, so the search goes on to the persistent
    // one.
    EXPECT_EQ(engine.FindObjectOfType<Controller>()->id, 10);

    Element& scene = engine.scenes().activeScene()->root();
    Element& hidden = scene.CreateChild("Hidden");
    hidden.AddComponent<Controller>().id = 1;
    hidden.SetActive(false);
    Controller& disabled = scene.CreateChild("Disabled").AddComponent<Controller>();
    disabled.id = 3;
    disabled.SetEnabled(false);
    // A component on an inactive element and a disabled component are both passed over, so the
    // persistent one still wins.
    EXPECT_EQ(engine.FindObjectOfType<Controller>()->id, 10);
    // With true both of them count, and 1 is found ahead of 3 and of the persistent 10.
    EXPECT_EQ(engine.FindObjectOfType<Controller>(true)->id, 1);

    scene.CreateChild("Live").AddComponent<Controller>().id = 4;
    EXPECT_EQ(engine.FindObjectOfType<Controller>()->id, 4);
}

TEST_F(SceneTest, PersistentElementsSurviveSceneChanges) {
    Element& keeper = engine.scenes().activeScene()->root().CreateChild("Keeper");
    auto& kept = keeper.AddComponent<Recorder>(&journal, "kept");
    kept.recordUpdates = true;
    engine.scenes().DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper.scene(), &engine.scenes().persistentScene());
    // Gets Start and the first Update out of the way, so the cleared journal holds only what the
    // two scene changes cause: one Update for each of the two steps below.
    engine.Step();
    journal.clear();

    engine.scenes().LoadScene("Second");
    engine.Step();
    engine.scenes().LoadScene("First");
    engine.Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept:OnDisable"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept:Update"), 2);
    EXPECT_TRUE(kept.isActiveAndEnabled());
    // The active scene and the persistent one; replaced scenes do not pile up.
    EXPECT_EQ(engine.scenes().loadedScenes().size(), 2u);
}

TEST_F(SceneTest, DontDestroyOnLoadOfANestedElementIsIgnoredWithTheFix) {
    Element& panel = engine.scenes().activeScene()->root().CreateChild("Panel");
    Element& nested = panel.CreateChild("Nested");
    LogCapture capture;
    engine.scenes().DontDestroyOnLoad(nested);
    // Only an element directly below the root is moved. A nested one stays with its parent, and
    // the warning says what to call instead.
    EXPECT_EQ(nested.parent(), &panel);
    EXPECT_TRUE(capture.Contains("call it on its root-level ancestor", LogLevel::Warning));
}

TEST_F(SceneTest, FailingBuilderIsLoggedAndWhatItBuiltStillAwakes) {
    engine.scenes().RegisterBuilder("Broken", [this](Scene& scene) {
        scene.root().CreateChild("Made").AddComponent<Recorder>(&journal, "made");
        throw std::runtime_error("missing level file");
    });
    journal.clear();
    LogCapture capture;
    engine.scenes().LoadSceneNow("Broken");
    EXPECT_TRUE(capture.Contains("the builder of 'Broken' failed: missing level file", LogLevel::Error));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Broken");
    // The old scene is taken down first, and Awake comes after the builder, even one that threw.
    // There is no Start because no frame has been stepped.
    EXPECT_EQ(journal, (Journal{"first:OnDisable", "first:OnDestroy", "made:Awake", "made:OnEnable"}));
}

TEST_F(SceneTest, CurrentIsTheNewestLiveEngineEvenWhenEnginesEndOutOfOrder) {
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), b.get());
    // The older engine ends first, which must not disturb the newer one. When that ends too, the
    // search for a current engine has to pass over the one already gone.
    a.reset();
    EXPECT_EQ(Engine::Current(), b.get());
    b.reset();
    EXPECT_EQ(Engine::Current(), &engine);
}

}  // namespace
