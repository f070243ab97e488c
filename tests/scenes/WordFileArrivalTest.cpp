// The word file is read on a worker from the game scene's start and taken over on the main
// thread; a word spelled before it arrives waits for it instead of being judged wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "board/LetterWheel.h"
#include "core/GameController.h"
#include "core/LevelCatalogue.h"
#include "engine/ui/Button.h"
#include "tests/scenes/SceneFixture.h"

namespace Lexilink {
namespace {

using WordFileArrival = testing::SceneFixture;

std::string EnglishWordFileText() {
    const auto path = engine::Platform::Current()->paths().contentDirectory() / "languages" / "en" / "words.txt";
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// A word of the word file spelled from the level's letters (each used at most as often as the
// wheel has it) that is not one of the level's words: an extra word.
std::string ExtraWordFor(const LevelData& level, const std::string& wordFileText) {
    std::string letters = level.Letters();
    std::sort(letters.begin(), letters.end());
    std::istringstream lines(wordFileText);
    for (std::string word; std::getline(lines, word);) {
        if (word.size() < 3 || level.GetLevelWordData(word)) continue;
        std::string sorted = word;
        std::sort(sorted.begin(), sorted.end());
        if (std::includes(letters.begin(), letters.end(), sorted.begin(), sorted.end())) return word;
    }
    return {};
}

TEST_F(WordFileArrival, TheWordsArriveWhileTheMainScreenShowsWithNobodyAskingForThem) {
    platform->prefs().SetString("Language", "EN");
    Load("Main_Grid_English");
    GameController* game = GameController::Instance();
    ASSERT_NE(game, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!game->WordsArrived() && std::chrono::steady_clock::now() < deadline) engine.Step();
    ASSERT_TRUE(game->WordsArrived());
    EXPECT_GT(game->AllWords().size(), 10'000u);
}

TEST_F(WordFileArrival, AWordSpelledBeforeTheWordsArriveWaitsForThemAndCountsAsAnExtraWord) {
    platform->prefs().SetString("Language", "EN");
    engine.scenes().LoadSceneNow("Main_Grid_English");
    GameController* game = GameController::Instance();
    ASSERT_NE(game, nullptr);
    // The words come late: held back until the word has been spelled.
    std::promise<ReadWords> late;
    game->TakeWordFileReading(late.get_future());
    engine.Advance(1);
    Find("PlayButton").GetComponent<engine::Button>()->Click();
    engine.Advance(1);
    ASSERT_NE(game->CurrentActiveLevel(), nullptr);
    // The first levels' wheels may spell nothing but their own words: go on to one that does.
    const std::string text = EnglishWordFileText();
    std::string extra;
    for (int32_t index = 1; index < 20 && (extra = ExtraWordFor(*game->CurrentActiveLevel()->levelData, text)).empty();
         ++index) {
        game->StartLevel(0, 0, index);
        engine.Advance(0.5);
    }
    ASSERT_FALSE(extra.empty());

    ReadWords words;
    LevelCatalogue::LoadWordFile(TextAsset::FromText(text), TextRules{}, words.words);
    std::thread arrival([&late, &words] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        late.set_value(std::move(words));
    });
    ASSERT_FALSE(game->WordsArrived());
    const int32_t counted = game->found_Extra_Words_Number;
    game->letterWheel->OnWordSelected.Invoke(extra);
    arrival.join();

    EXPECT_TRUE(game->WordsArrived());
    EXPECT_EQ(game->found_Extra_Words_Number, counted + 1) << extra;
    EXPECT_EQ(game->CurrentActiveLevel()->levelSaveData->extraWords, 1) << extra;
}

}  // namespace
}  // namespace Lexilink
