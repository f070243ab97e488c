// The save files with no data directory: nothing lands in the working directory, whoever asks.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameController.h"
#include "core/SaveFileStore.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/TempDir.h"

namespace Lexilink {
namespace {

namespace fs = std::filesystem;

// Runs the test inside an empty working directory of its own and goes back after.
class EmptyWorkingDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(dir.path());
    }
    void TearDown() override { fs::current_path(previous_); }
    bool LeftEmpty() const { return fs::is_empty(dir.path()); }

    engine::testing::TempDir dir;

private:
    fs::path previous_;
};

TEST_F(EmptyWorkingDirectory, AStoreWithoutADataDirectoryReadsAndWritesNothingAndSaysSoOnce) {
    SaveFileStore store{fs::path()};
    const fs::path path = store.PathOf("save");
    EXPECT_TRUE(path.empty());
    engine::LogCapture log;
    store.Write(path, R"({"levels":[],"coins":5,"game_points":1})", 1);
    store.Write(path, R"({"levels":[],"coins":6,"game_points":2})", 2);
    EXPECT_FALSE(store.Read(path).has_value());
    EXPECT_TRUE(LeftEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("No data directory", engine::LogLevel::Warning));
}

TEST_F(EmptyWorkingDirectory, AStoreWritesAndReadsBackInItsOwnDirectory) {
    const engine::testing::TempDir data;
    SaveFileStore store{data.path()};
    const fs::path path = store.PathOf("save");
    EXPECT_EQ(path, data.path() / "save.json");
    store.Write(path, R"({"levels":[{"id":"L1","data":{"completed":true}}],"coins":5,"game_points":7})", 7);
    const std::optional<SaveFileContents> read = store.Read(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->coins, 5);
    EXPECT_EQ(read->gamePoints, 7);
    ASSERT_NE(read->levels.Get("L1"), nullptr);
    EXPECT_TRUE(read->levels.Get("L1")->completed);
    EXPECT_TRUE(LeftEmpty());
}

// A game controller in a scene of its own without a platform (as piece tests build them): it
// plays on, and its save at the end of the scene goes nowhere rather than into the working
// directory.
TEST_F(EmptyWorkingDirectory, AControllerWithoutAPlatformLeavesNoSaveFileBehind) {
    engine::LogCapture quiet;
    engine::Engine engine;
    engine.scenes().RegisterBuilder("Main_Grid_English", [](engine::Scene& scene) {
        scene.root().CreateChild("Game").AddComponent<GameController>();
    });
    engine.scenes().LoadSceneNow("Main_Grid_English");
    GameController& game = *GameController::Instance();
    game.Coins = 40;
    game.Save();
    EXPECT_TRUE(game.SaveFilePath().empty());
    engine.scenes().UnloadActive();
    EXPECT_TRUE(LeftEmpty()) << "a save file was written in the working directory";
}

}  // namespace
}  // namespace Lexilink
