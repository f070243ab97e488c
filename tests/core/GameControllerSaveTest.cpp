/*
 * Checks how progress gets to and from the save file: which file is used, its exact text, when it
 * is written and what happens when it cannot be read or written. A test usually writes a file and
 * sets preferences, calls Start, which loads them, and then saves directly, by pausing or by
 * unloading the scene. The coin balance is also kept in the preferences, apart from the file, so
 * tests have to set or clear both where it matters.
 */
#include "GameFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

using namespace game_testing;
namespace fs = std::filesystem;

namespace {

class SaveFiles : public GameFixture {
protected:
    fs::path MainFile() { return platform->paths().DataFile("save.json"); }
    fs::path DailyFile() { return platform->paths().DataFile("save_DailyPuzzle.json"); }
    // A failed ASSERT returns from this helper only. The test itself goes on, with the failure
    // recorded.
    void WriteMain(const std::string& text) { ASSERT_TRUE(engine::Files::WriteTextAtomic(MainFile(), text)); }
    std::string ReadMain() { return engine::Files::ReadText(MainFile()).value_or("<none>"); }
};

}  // namespace

TEST_F(SaveFiles, TheStoredCoinBalanceWinsOverTheFile) {
    WriteMain(R"({"levels":[],"coins":900,"game_points":12,"num_levels_till_ad_shown":3})");
    prefs().SetInt("Coins", 300);
    GameController& game = Start();
    // The preference replaces only the file's 900 coins. The points and the interstitial counter
    // still come from the file.
    EXPECT_EQ(game.Coins, 300);
    EXPECT_EQ(game.GamePoints, 12);
    EXPECT_EQ(game.NumLevelsTillAdShows, 3);
}

TEST_F(SaveFiles, FileIsWrittenInItsExactFormAndInTableOrder) {
    WriteMain(R"({"levels":[{"id":"L3","data":{"completed":true}},{"id":"L1","data":{}}],"coins":5,"game_points":0})");
    GameController& game = Start();
    // L2 has no record yet, so starting it adds one behind L3 and L1, which keep the order of the
    // file. Only this new record has letter flags; the loaded ones stay empty until their levels
    // are started.
    game.StartLevel(0, 0, 1);
    game.Save();
    EXPECT_EQ(ReadMain(),
              R"({"levels":[)"
              R"({"id":"L3","data":{"found_words":[],"hint_indices":[],"character_grid":[],"completed":true,"extra_words":0}},)"
              R"({"id":"L1","data":{"found_words":[],"hint_indices":[],"character_grid":[],"completed":false,"extra_words":0}},)"
              R"({"id":"L2","data":{"found_words":[],"hint_indices":[{"key":"CAT","value":[false,false,false]}],)"
              R"("character_grid":[],"completed":false,"extra_words":0}}],)"
              R"("coins":5,"game_points":0,"num_levels_till_ad_shown":0})");
    // L3 is completed, but the pointer goes to the first open level and not to the one after the
    // last completed.
    EXPECT_EQ(game.NextLevelIndex, 0) << "L1's record is not completed";
}

TEST_F(SaveFiles, ALaterDuplicateIdReplacesTheEarlierRecordInItsPlace) {
    // The third entry has the id of the first: its data goes into slot 0 and the table stays at
    // two records. The keys for coins and points are absent, which loading accepts.
    WriteMain(R"({"levels":[{"id":"L1","data":{}},{"id":"L2","data":{}},{"id":"L1","data":{"completed":true}}]})");
    GameController& game = Start();
    ASSERT_EQ(game.levelSaveDatas.size(), 2u);
    EXPECT_EQ(game.levelSaveDatas.entries()[0].first, "L1");
    EXPECT_TRUE(game.GetLevelSaveData("L1")->completed);
}

TEST_F(SaveFiles, OverwriteGuardKeepsARicherFile) {
    const std::string richer = R"({"levels":[],"coins":1,"game_points":50})";
    WriteMain(richer);
    GameController& game = Start();
    game.GamePoints = 10;
    // The file holds 50 points and the controller 10, so saving would lose progress and is held
    // back. The guard compares strictly: at an equal 50 the file is written again.
    game.Save();
    EXPECT_EQ(ReadMain(), richer);
    game.GamePoints = 50;
    game.Save();
    EXPECT_NE(ReadMain(), richer);
    EXPECT_NE(ReadMain().find("\"game_points\":50"), std::string::npos);
}

TEST_F(SaveFiles, PauseWritesTheFileOfTheSceneAndResumeWritesNothing) {
    struct Case {
        // The second scene name ends in a letter outside ASCII, which must not keep it from being
        // treated as a daily scene.
        std::string scene;
        bool daily;
    } cases[] = {{"DailyPuzzle_EN", true}, {"DailyPuzzle_L\u0130", true}, {"Main_Grid_English", false}};
    for (const Case& c : cases) {
        fs::remove(MainFile());
        fs::remove(DailyFile());
        dailyPuzzle = c.daily;
        Start(c.scene);
        // Starting may have written a file as well, so both are removed again. Whatever exists
        // after this comes from the pause or the resume.
        fs::remove(MainFile());
        fs::remove(DailyFile());
        engine->SetPaused(false);
        EXPECT_FALSE(fs::exists(MainFile()) || fs::exists(DailyFile())) << c.scene;
        engine->SetPaused(true);
        EXPECT_EQ(fs::exists(DailyFile()), c.daily) << c.scene;
        EXPECT_EQ(fs::exists(MainFile()), !c.daily) << c.scene;
        engine->SetPaused(false);
    }
}

TEST_F(SaveFiles, ControllerDestroyedWithItsSceneSaves) {
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    // Nothing here calls Save; the controller writes its file while it is destroyed with the
    // scene.
    engine->scenes().UnloadActive();
    EXPECT_NE(ReadMain().find("\"id\":\"L1\""), std::string::npos);
}

TEST_F(SaveFiles, DailyPuzzleReadsItsOwnFile) {
    // Both files exist and differ in their points, so the 5 can only come from the daily file.
    WriteMain(R"({"levels":[],"coins":0,"game_points":77})");
    ASSERT_TRUE(engine::Files::WriteTextAtomic(DailyFile(), R"({"levels":[],"game_points":5})"));
    dailyPuzzle = true;
    EXPECT_EQ(Start("DailyPuzzle_EN").GamePoints, 5);
}

TEST_F(SaveFiles, UnparseableFileIsMovedAsideAndThePlayerStartsFresh) {
    const std::string broken = R"({"levels":[{"id":"L1")";
    // The first text breaks off in the middle. The second is valid JSON, but its root is an array
    // and not an object; both count as unreadable.
    for (const std::string& text : {broken, std::string("[1,2,3]")}) {
        // Files set aside by the previous case are removed, since exactly one is expected below. A
        // result of 0 from rfind with start 0 means that the name begins with the prefix.
        for (const auto& entry : fs::directory_iterator(MainFile().parent_path()))
            if (entry.path().filename().string().rfind("save.json.corrupt-", 0) == 0) fs::remove(entry.path());
        WriteMain(text);
        // A stored balance would win over the fresh start, so it is removed to let the 500 show.
        prefs().DeleteKey("Coins");
        engine::LogCapture log;
        GameController& game = Start();
        EXPECT_EQ(game.Coins, 500);
        EXPECT_TRUE(log.Contains("kept as", engine::LogLevel::Error));
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(MainFile().parent_path()))
            if (entry.path().filename().string().rfind("save.json.corrupt-", 0) == 0) aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(engine::Files::ReadText(aside[0]).value_or(""), text) << "the old file is kept whole";
        // The controller saves when its scene goes. Unloading here makes that happen before the
        // next case writes its text and clears the balance.
        engine->scenes().UnloadActive();
    }
}

TEST_F(SaveFiles, QuotesAndBackslashesInIdsAndWordsSurviveARoundTrip) {
    packs = {PackInfo{}};
    packs[0].categoryInfos.push_back(MakeCategory("C", {R"({"id":"say \"hi\" \\ there","type":1,"letters":"A\"B","words":[{"word":"A\"B"}]})"}));
    {
        // The first controller writes the record, and the second Start below has to read it back
        // under the same id.
        GameController& game = Start();
        game.StartLevel(0, 0, 0);
        game.Save();
    }
    GameController& game = Start();
    const LevelSaveData* record = game.GetLevelSaveData("say \"hi\" \\ there");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->hintIndicesUsed.at(0).first, "A\"B");
}

TEST_F(SaveFiles, FailedWriteIsLoggedAndWritesNothing) {
    // The folder does not exist, so opening the file for writing fails. The name is set through
    // the configure hook.
    configure = [](GameController& game) { game.saveFileName = "no-such-folder/save"; };
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    engine::LogCapture log;
    game.Save();
    EXPECT_TRUE(log.Contains("no-such-folder", engine::LogLevel::Error));
    EXPECT_FALSE(fs::exists(game.SaveFilePath()));
    EXPECT_EQ(prefs().GetInt("Coins"), 500) << "the balance is still stored";
}
