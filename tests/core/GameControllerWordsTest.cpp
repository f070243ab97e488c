/*
 * Drives a GameController through spelled words and checks what it does with them: level words,
 * extra words, repeats and wrong ones, the extra-word counter with its reward popup, and the order
 * in which crossing words are revealed. A test first changes packs or stored preferences where it
 * needs to, then calls Start to build the scene, then StartLevel, then Spell, which fires the
 * wheel's event. Results are read from the recording board, strip, audio and ribbons, and from the
 * level's save record and the preferences.
 */
#include "GameFixture.h"

using namespace game_testing;

namespace {

class Words : public GameFixture {
protected:
    // Runs before the test body, so a test can still replace these packs before Start reads them.
    // L1 has three words and stays open after one or two finds, while L2 has one and is finished
    // by a single CAT. TAC and ATT are in the word file but in neither level, which makes them
    // extra words.
    Words() {
        // A list level CAT/ACT with the accepted words ACT, TAC, CAT and TACT.
        packs = {PackInfo{}};
        packs[0].color = engine::Color(0.2f, 0.4f, 0.6f, 1);
        packs[0].categoryInfos.push_back(MakeCategory("C", {List("L1", "ACTT", {"CAT", "ACT", "TACT"}),
                                                            List("L2", "ACT", {"CAT"})}));
        words = "CAT\nACT\nTAC\ntact\nATT";
    }
};

// A crossword: CAT across in row 0; CUT down from (0,0); TOP down from (0,2); UP across at (1,0)?
// Layout (3 x 3):      C A T
//                      U . O
//                      T . P
std::string CrossLevel() {
    return Grid("X1", "CATUOP", 3, 3,
                {{"CAT", 0, 0, false}, {"CUT", 0, 0, true}, {"TOP", 0, 2, true}});
}

}  // namespace

TEST_F(Words, LevelWordIsRecordedShownAndRepeatedOneShakes) {
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    Spell({"CAT", "CAT"});
    EXPECT_EQ(Record().foundWords, std::vector<std::string>{"CAT"});
    EXPECT_EQ(list->shown, std::vector<std::string>{"CAT"});
    EXPECT_EQ(list->shaken, std::vector<std::string>{"CAT"});
    EXPECT_EQ(strip->endings, (std::vector<std::string>{"correct", "already"}));
    EXPECT_EQ(audio->played, std::vector<std::string>{"Correct_Word_Sound_"});
}

TEST_F(Words, ExtraWordCountsOnceAndAgainAfterAReplay) {
    GameController& game = Start();
    game.StartLevel(0, 0, 1);
    Spell({"TAC", "TAC"});
    EXPECT_EQ(Record().extraWords, 1);
    EXPECT_EQ(game.found_Extra_Words_Number, 1);
    EXPECT_EQ(prefs().GetInt("Founded_Extra_Words"), 1);
    EXPECT_EQ(strip->endings, (std::vector<std::string>{"extra", "already"}));
    EXPECT_TRUE(list->shaken.empty()) << "a repeated extra word shakes the counter, not the board";

    Spell({"CAT"});  // completes L2, which empties its found words
    game.StartLevel(0, 0, 1);
    Spell({"TAC"});
    EXPECT_EQ(game.found_Extra_Words_Number, 2);
}

TEST_F(Words, SpelledWordsOutsideBothListsAreWrong) {
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    // CTA is in no list. The spelled cat fails on its case alone, since it is compared as given
    // with words in capitals.
    Spell({"CTA", "cat"});
    EXPECT_EQ(strip->endings, (std::vector<std::string>{"wrong", "wrong"}));
    EXPECT_EQ(audio->played, (std::vector<std::string>{"Wrong_Word_Sound_", "Wrong_Word_Sound_"}));
    EXPECT_TRUE(Record().foundWords.empty());
}

TEST_F(Words, LevelWordThatIsAlsoAcceptedCountsAsALevelWord) {
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    // ACT is in both L1 and the word file; the level's own list wins, so the extra-word counter
    // stays at 0.
    Spell({"ACT"});
    EXPECT_EQ(Record().extraWords, 0);
    EXPECT_EQ(game.found_Extra_Words_Number, 0);
    EXPECT_EQ(strip->endings, std::vector<std::string>{"correct"});
}

TEST_F(Words, WordFileIsUpperCasedWithTheLanguage) {
    GameController& game = Start();
    // L2 is used because TACT is a level word in L1 and would come out as correct there.
    game.StartLevel(0, 0, 1);
    Spell({"TACT"});  // listed as "tact"
    EXPECT_EQ(strip->endings, std::vector<std::string>{"extra"});
}

TEST_F(Words, CrossingWordsCompletedByAFoundWordAreRevealedFirst) {
    packs[0].categoryInfos[0] = MakeCategory("C", {CrossLevel(), List("L2", "ACT", {"CAT"})});
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    Spell({"CUT", "TOP"});
    EXPECT_EQ(grid->shown, (std::vector<std::string>{"CUT", "TOP"}));
    Spell({"CAT"});  // fills (0,1); no down word crosses it, and CUT and TOP are found already
    EXPECT_EQ(grid->shown.back(), "CAT");
    EXPECT_TRUE(game.CurrentActiveLevel()->levelSaveData->completed);
}

TEST_F(Words, TheLastSquareOfADownWordFilledByAnAcrossWordRevealsTheDownWordFirst) {
    // TOP down at column 2 needs only (0,2) once O and P are revealed by hints.
    packs[0].categoryInfos[0] = MakeCategory("C", {CrossLevel(), List("L2", "ACT", {"CAT"})});
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    const LevelData& level = *game.CurrentActiveLevel()->levelData;
    const WordData* top = level.GetLevelWordData(std::string("TOP"));
    // Letters 1 and 2 of TOP are O at (1,2) and P at (2,2), which leaves (0,2) as its one hidden
    // square. The recording board keeps hints apart from shown.
    game.ShowLetterForHint(*game.CurrentActiveLevel(), *top, 1);
    game.ShowLetterForHint(*game.CurrentActiveLevel(), *top, 2);
    // Found first, so that CAT is the last open word and the completion of the level can be
    // checked too.
    Spell({"CUT"});
    grid->shown.clear();
    Spell({"CAT"});
    EXPECT_EQ(grid->shown, (std::vector<std::string>{"TOP", "CAT"}));
    EXPECT_TRUE(Record().completed);
}

TEST_F(Words, ExtraWordsCounterReaches29ThenOpensTheRewardPopup) {
    // Stored before Start, because the controller takes its count from the preferences when the
    // scene starts.
    prefs().SetInt("Founded_Extra_Words", 28);
    GameController& game = Start();
    EXPECT_EQ(counter->shownValue(), 28);
    game.StartLevel(0, 0, 0);
    Spell({"TAC"});
    EXPECT_EQ(game.found_Extra_Words_Number, 29);
    EXPECT_EQ(counter->shownValue(), 29);
    EXPECT_FLOAT_EQ(counter->fillAmount(), 29.0f / 30.0f);
    EXPECT_FALSE(game.ExtraWord_PopUp->activeSelf());
    // ATT is a further extra word at 29: it opens the popup instead of raising the count to 30, so
    // the field and the stored value both stay at 29.
    Spell({"ATT"});
    EXPECT_TRUE(game.ExtraWord_PopUp->activeSelf());
    EXPECT_EQ(game.found_Extra_Words_Number, 29);
    EXPECT_EQ(prefs().GetInt("Founded_Extra_Words"), 29);
    EXPECT_EQ(audio->played.back(), "Bonus_Word_Opening_Sound_");
}

TEST_F(Words, AFullCounterAtStartOpensThePopupAtOnce) {
    prefs().SetInt("Founded_Extra_Words", 29);
    GameController& game = Start();
    EXPECT_TRUE(game.ExtraWord_PopUp->activeSelf());
}

TEST_F(Words, ExtraWordRewardsPayAndResetTheCounter) {
    struct Case {
        bool plain;
        int coins;
        const char* source;
    } cases[] = {{true, 30, "ExtraWord"}, {false, 90, "ExtraWord_x3"}};
    platform->device().SetInternetReachable(true);
    for (const Case& c : cases) {
        prefs().SetInt("Founded_Extra_Words", 29);
        analyticsSdk->events.clear();
        // Each pass rebuilds the scene on the same platform, where coins stored by the first pass
        // remain, so the balance is compared with the value read after Start.
        GameController& game = Start();
        const int before = game.Coins;
        game.get_ExtraWords_Reward(c.plain);
        EXPECT_EQ(game.Coins, before + c.coins);
        EXPECT_EQ(prefs().GetInt("Coins"), before + c.coins);
        EXPECT_EQ(game.found_Extra_Words_Number, 0);
        EXPECT_EQ(prefs().GetInt("Founded_Extra_Words"), 0);
        // Starting at 29 opened the popup, so this shows that the reward closed it.
        EXPECT_FALSE(game.ExtraWord_PopUp->activeSelf());
        EXPECT_EQ(analyticsSdk->events.back(), "earn Coin " + std::to_string(c.coins) + " " + c.source + "/" + c.source);
    }
}

TEST_F(Words, TripleRewardThroughAVideoPaysOnlyWhenEarned) {
    GameController& game = Start();
    adsSdk.rewarded.FinishLoading();
    game.watch_Video_ExtraWord();
    adsSdk.rewarded.Close();  // closed early
    EXPECT_EQ(game.Coins, 500);
    // The ad closed early paid nothing, and another is loaded for the second try: 500 + 90 = 590.
    adsSdk.rewarded.FinishLoading();
    game.watch_Video_ExtraWord();
    adsSdk.rewarded.WatchToTheEnd();
    EXPECT_EQ(game.Coins, 590);
}

TEST_F(Words, RibbonRunsAfterEveryOddEntryOfFoundWords) {
    packs[0].categoryInfos[0] = MakeCategory("C", {List("L1", "ACT", {"CAT", "ACT"}), List("L2", "ACT", {"CAT"})});
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    Spell({"CAT"});
    EXPECT_EQ(ribbons->runs, 1);
    Spell({"TAC"});  // extra words count as entries but run no ribbon themselves
    EXPECT_EQ(ribbons->runs, 1);
    Spell({"ACT"});  // completes the level: the list is emptied, no ribbon follows
    EXPECT_EQ(ribbons->runs, 1);
}

TEST_F(Words, SelectionIsShownInThePackColour) {
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    wheel->OnSelectedLettersUpdated.Invoke("CA");
    EXPECT_EQ(strip->letters, "CA");
    EXPECT_EQ(strip->color, game.CurrentActiveLevel()->packInfo->color);
}

TEST_F(Words, WordsBeforeAnyLevelStartedAreIgnored) {
    GameController& game = Start();
    EXPECT_EQ(game.OnWordSelected("CAT"), WordOutcome::LevelFinished);
    EXPECT_EQ(strip->endings, std::vector<std::string>{"already"}) << "the strip fades, nothing counts";
    EXPECT_EQ(game.CurrentActiveLevel(), nullptr);
}

TEST_F(Words, ExtraWordsShakeEndsAtItsRestPosition) {
    Start();
    counter->element().SetAnchoredPosition({40, 5});
    counter->Shake();
    std::vector<float> extremes;
    float last = 40;
    for (int frame = 0; frame < 60; ++frame) {
        engine->Step();
        last = counter->element().anchoredPosition().x;
        // The rest position is 40 and the swing 10 to either side, so the turning points are 50
        // and 30; the 0.01 allows for rounding.
        if (last >= 49.99f || last <= 30.01f) {
            // Several frames may sit at one turning point: a second 50 differs by 0 and is
            // skipped, while 30 differs by 20 and is added.
            if (extremes.empty() || std::abs(extremes.back() - last) > 1) extremes.push_back(std::round(last));
        }
    }
    EXPECT_EQ(extremes, (std::vector<float>{50, 30, 50, 30}));
    EXPECT_FLOAT_EQ(last, 40);
    EXPECT_FLOAT_EQ(counter->element().anchoredPosition().y, 5);
}

TEST_F(Words, EveryCheckAnswersWhatItDid) {
    GameController& game = Start();
    game.StartLevel(0, 0, 1);  // L2: CAT alone, letters ACT
    std::vector<std::pair<std::string, WordOutcome>> seen;
    game.OnWordChecked.Subscribe([&](const std::string& w, WordOutcome o) { seen.emplace_back(w, o); });
    // The order matters: TAC must count before it can repeat, and CAT must finish the level before
    // ACT, an accepted word, is turned away.
    const std::vector<std::pair<std::string, WordOutcome>> cases = {
        {"A", WordOutcome::TooShort},
        {"TAC", WordOutcome::Extra},
        {"TAC", WordOutcome::ExtraAlreadyCounted},
        {"CTA", WordOutcome::Wrong},
        {"CAT", WordOutcome::Correct},  // the level's last word
        {"ACT", WordOutcome::LevelFinished},
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(game.OnWordSelected(word), expected) << word;
    EXPECT_EQ(seen, cases) << "the event carries the same outcome";
    EXPECT_EQ(game.found_Extra_Words_Number, 1) << "nothing counts after the level is finished";

    // L1 stays open after CAT, so the repeat is answered as a found word and not as a finished
    // level.
    game.StartLevel(0, 0, 0);
    game.OnWordSelected("CAT");
    EXPECT_EQ(game.OnWordSelected("CAT"), WordOutcome::AlreadyFound);
    EXPECT_EQ(WordOutcomeName(WordOutcome::ExtraAlreadyCounted), "extra_already_counted");
}
