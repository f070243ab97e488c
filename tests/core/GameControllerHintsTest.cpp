/*
 * Buys and takes hints on list levels and crosswords and checks the letters revealed, the coins
 * charged and the completion that can follow. Hints come as the plain hint, the multi-hint and the
 * target hint, whose mode is switched on first and then waits for a tap on the board. From the
 * starting 500 coins these cost 100, 300 and 25. ShowHint takes true for a free hint and false for
 * a paid one. The board objects record each hinted letter, and the level's record keeps the flags
 * that the save file later holds.
 */
#include "GameFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

#include "engine/platform/Files.h"

using namespace game_testing;

namespace {

// Counts revealed letters word by word over the record's flags, where each true adds one. A record
// without a revealed letter gives 0.
int CountTrue(const LevelSaveData& record) {
    int n = 0;
    for (const auto& [word, flags] : record.hintIndicesUsed)
        for (bool f : flags) n += f;
    return n;
}

// Six words: a ring CAT / CAB / BED / TOD and a corner GO / GU.
//   C A T
//   A . O
//   B E D
//   . . .
//   G O .
//   U . .
std::string SixWordCrossword() {
    // Each word has its row, its column and whether it runs down. Crossing words share squares:
    // the C at the top left belongs to both CAT and CAB, and the G in row 4 to both GO and GU.
    return Grid("X6", "CATBEDOGU", 6, 3,
                {{"CAT", 0, 0, false}, {"CAB", 0, 0, true}, {"BED", 2, 0, false}, {"TOD", 0, 2, true},
                 {"GO", 4, 0, false}, {"GU", 4, 0, true}});
}

class Hints : public GameFixture {
protected:
    Hints() {
        packs = {PackInfo{}};
        // The tests start these levels by position: 0 is the list L1, 1 the small crossword G1, 2
        // the six-word crossword X6 and 3 the two-letter list L2.
        packs[0].categoryInfos.push_back(MakeCategory(
            "C", {List("L1", "ACTSE", {"SEAT", "CAT", "EAST", "ACT"}),
                  Grid("G1", "CATN", 2, 3, {{"CAT", 0, 0, false}, {"AN", 0, 1, true}}), SixWordCrossword(),
                  List("L2", "AB", {"AB"})}));
        // Analytics events are reported only while online, and the first test checks one.
        platform->device().SetInternetReachable(true);
    }
};

}  // namespace

TEST_F(Hints, FirstPaidHintRevealsTheFirstLetterOfTheShortestWord) {
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    // Starting a level reports events too. Clearing them leaves only those of the hint.
    analyticsSdk->events.clear();
    game.ShowHint(false);
    EXPECT_EQ(game.Coins, 400);
    EXPECT_EQ(prefs().GetInt("Coins"), 400);
    // ACT and CAT both have three letters. ACT is taken first, although the level's own text names
    // CAT earlier.
    EXPECT_EQ(list->hinted, (std::vector<std::pair<std::string, int>>{{"ACT", 0}}));
    EXPECT_EQ(Record().HintFlags("ACT")->at(0), true);
    EXPECT_EQ(analyticsSdk->events, std::vector<std::string>{"spend Coin 100 Hint/Hint"});
    EXPECT_EQ(audio->played.back(), "Hint_Sound_");
    game.ShowHint(false);
    // The second hint goes to the first letter of CAT and not on to the next letter of ACT.
    EXPECT_EQ(list->hinted.back(), (std::pair<std::string, int>{"CAT", 0})) << "ties go to the word first in Words";
}

TEST_F(Hints, CrosswordHintSkipsALetterACrossingWordAlreadyShows) {
    GameController& game = Start();
    game.StartLevel(0, 0, 1);
    Spell({"CAT"});  // reveals the A that AN starts with
    game.ShowHint(true);
    // AN runs down from the A of CAT. Its letter 0 is already on the board, so the hint moves on
    // to letter 1, the N, which is the last empty square.
    EXPECT_EQ(grid->hinted, (std::vector<std::pair<std::string, int>>{{"AN", 1}}));
    EXPECT_EQ(game.Coins, 500) << "a free hint charges nothing";
    EXPECT_TRUE(game.GetLevelSaveData("G1")->completed) << "the hint revealed the level's last letter";
}

TEST_F(Hints, ListWordRevealedByHintsCountsAsFound) {
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    // With three of the four words found, ACT is the only one left to hint. Its three letters take
    // the next three hints, and the word counts as found only at the third.
    Spell({"CAT", "EAST", "SEAT"});
    game.ShowHint(true);
    game.ShowHint(true);
    EXPECT_FALSE(Record().IsFound("ACT"));
    game.ShowHint(true);  // the last hidden letter of ACT, the level's last word
    EXPECT_EQ(list->shown, (std::vector<std::string>{"CAT", "EAST", "SEAT", "ACT"}));
    EXPECT_TRUE(Record().completed) << "the level completes only once ACT counts as found";
}

TEST_F(Hints, CrosswordMultiHintRevealsTheFourHiddenSquaresAndCompletes) {
    GameController& game = Start();
    game.StartLevel(0, 0, 2);
    // These three words fill the ring except for the O of TOD. With G, O and U in the corner, four
    // squares stay hidden, which one multi-hint covers.
    Spell({"CAT", "CAB", "BED"});
    game.ShowMultiHint();
    EXPECT_EQ(game.Coins, 200);
    EXPECT_EQ(grid->hinted.size(), 4u);
    EXPECT_TRUE(game.GetLevelSaveData("X6")->completed);
}

TEST_F(Hints, ListMultiHintRevealsFiveLettersOrWhatIsLeft) {
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    // This overload takes the level and the number of letters and is called without a payment. The
    // list holds 14 letters, so all five can be revealed.
    game.ShowMultiHint(*game.CurrentActiveLevel(), game.numToShowForMultiHint);
    EXPECT_EQ(CountTrue(Record()), 5);
    EXPECT_EQ(list->hinted.size(), 5u);

    game.StartLevel(0, 0, 3);  // AB: two letters
    game.ShowMultiHint(*game.CurrentActiveLevel(), 5);
    EXPECT_TRUE(game.GetLevelSaveData("L2")->completed);
    // The board's record runs on across levels: five letters from the first and two from AB make
    // 7. Asking for five letters where two are left reveals just those two.
    EXPECT_EQ(list->hinted.size(), 7u);
}

TEST_F(Hints, TargetHintChecksItsPriceAtTheTap) {
    prefs().SetInt("Coins", 120);
    GameController& game = Start();
    game.StartLevel(0, 0, 1);
    // 120 coins cover the target price of 25, so the mode comes on. The paid hint then takes 100,
    // and the balance has to be checked again when the tap comes.
    game.TogglePlayerSelectingHint();
    EXPECT_TRUE(game.PlayerSelectingHint);
    game.ShowHint(false);
    EXPECT_EQ(game.Coins, 20);
    const size_t hintedBefore = grid->hinted.size();
    grid->OnWordBoardCellClicked.Invoke(0, 2);  // the T of CAT, which 20 coins cannot pay
    EXPECT_EQ(game.Coins, 20);
    EXPECT_FALSE(game.PlayerSelectingHint);
    EXPECT_EQ(grid->hinted.size(), hintedBefore);
    EXPECT_EQ(popups->shown.back(), "not_enough_coins");
    // One update for switching the mode on and one for the refused tap that ends it.
    EXPECT_EQ(uiController->hintModeUpdates, 2);
}

TEST_F(Hints, TargetTapsThatCannotTakeAHintLeaveTheModeOn) {
    GameController& game = Start();
    game.StartLevel(0, 0, 1);
    game.TogglePlayerSelectingHint();
    grid->OnWordBoardCellClicked.Invoke(1, 0);  // no word covers it
    // A free hint leaves the balance at 500, so the check below still shows that neither tap was
    // charged.
    game.ShowHint(true);                        // reveals the A of AN at (0,1)
    grid->OnWordBoardCellClicked.Invoke(0, 1);  // already revealed
    EXPECT_TRUE(game.PlayerSelectingHint);
    EXPECT_EQ(game.Coins, 500);

    game.StartLevel(0, 0, 0);
    EXPECT_FALSE(game.PlayerSelectingHint) << "a new level starts without the mode";
    game.TogglePlayerSelectingHint();
    Spell({"ACT"});
    // On a list board the two numbers are the word's position and the letter's index, while on a
    // crossword they are row and column. ACT is at position 0 and CAT at 1.
    list->OnWordBoardCellClicked.Invoke(0, 1);  // ACT is found
    list->OnWordBoardCellClicked.Invoke(9, 0);  // no such word
    EXPECT_TRUE(game.PlayerSelectingHint);
    list->OnWordBoardCellClicked.Invoke(1, 2);  // CAT, letter T
    EXPECT_EQ(Record().HintFlags("CAT")->at(2), true);
    // The tap that reveals a letter costs 25 and ends the mode, so the first toggle below switches
    // it on and the second off.
    EXPECT_EQ(game.Coins, 475);
    game.TogglePlayerSelectingHint();
    game.TogglePlayerSelectingHint();
    EXPECT_FALSE(game.PlayerSelectingHint) << "the control switches the mode off again";
}

TEST_F(Hints, WithoutEnoughCoinsTheControlsOnlyShowThePopup) {
    // 10 coins are fewer than the cheapest of the three prices, so each control is refused and
    // brings one popup.
    prefs().SetInt("Coins", 10);
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    game.ShowHint(false);
    game.ShowMultiHint();
    game.TogglePlayerSelectingHint();
    EXPECT_EQ(popups->shown, (std::vector<std::string>{"not_enough_coins", "not_enough_coins", "not_enough_coins"}));
    EXPECT_EQ(game.Coins, 10);
    EXPECT_FALSE(game.PlayerSelectingHint);
    EXPECT_EQ(CountTrue(Record()), 0);
}

// A paid hint is written to the save file at once, with the coins it cost: a game killed
// before its next pause keeps both, never the payment without the letters.
TEST_F(Hints, APaidHintIsInTheSaveFileBeforeAnyPause) {
    struct Case {
        const char* name;
        int levelIndex;
        const char* levelId;
        std::function<void(GameController&)> buy;
        int coinsLeft;
    } cases[] = {
        {"hint", 1, "G1", [](GameController& g) { g.ShowHint(false); }, 400},
        {"multi-hint", 2, "X6", [](GameController& g) { g.ShowMultiHint(); }, 200},
        {"target hint", 1, "G1",
         [this](GameController& g) {
             // The lambda captures the fixture, so grid is looked up when buy runs and not when
             // the table is built.
             g.TogglePlayerSelectingHint();
             grid->OnWordBoardCellClicked.Invoke(0, 2);  // the T of CAT
         },
         475},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = platform->paths().DataFile("save.json");
        // The file is removed before Start so that no case loads the records of the one before.
        std::filesystem::remove(file);
        GameController& game = Start();
        // The "Coins" preference still holds what the last case left, for example 400 after the
        // first, so each case sets its balance anew.
        game.Coins = 500;
        game.StartLevel(0, 0, c.levelIndex);
        std::filesystem::remove(file);  // whatever starting the level wrote
        c.buy(game);
        const auto text = engine::Files::ReadText(file);
        ASSERT_TRUE(text.has_value()) << "nothing written before a pause";
        const nlohmann::json saved = nlohmann::json::parse(*text);
        EXPECT_EQ(saved["coins"], c.coinsLeft);
        // Counts the revealed letters in the file for the level played. They have to match the
        // record in memory, and the check for more than zero keeps two empty counts from passing
        // as a match.
        int hinted = 0;
        for (const auto& record : saved["levels"])
            if (record["id"] == c.levelId)
                for (const auto& entry : record["data"]["hint_indices"])
                    for (bool shown : entry["value"]) hinted += shown;
        EXPECT_EQ(hinted, CountTrue(Record()));
        EXPECT_GT(hinted, 0);
    }
}
