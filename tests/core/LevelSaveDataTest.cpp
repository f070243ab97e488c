/*
 * Checks the record of a player's progress in one level: built fresh from a LevelData, changed,
 * stored as JSON, read back, reset, and compared with the level's content. Hint flags are kept per
 * word and letter, and a crossword also keeps a grid of characters. The last test holds
 * SaveFileWriter, which appends text directly, to the same output as the general JSON writer.
 */
#include <gtest/gtest.h>

#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "core/SaveFileWriter.h"

using namespace Lexilink;

TEST(LevelSaveData, FreshListRecordHasOneFalseFlagPerLetterAndNoGrid) {
    LevelData level(R"({"type":1,"words":[{"word":"BOAT"},{"word":"CAT"}]})");
    LevelSaveData record(level);
    ASSERT_EQ(record.hintIndicesUsed.size(), 2u);
    // Entries follow the level's sorted words, not the file, so the shorter CAT comes before BOAT.
    EXPECT_EQ(record.hintIndicesUsed[0].first, "CAT");
    EXPECT_EQ(record.hintIndicesUsed[0].second, std::vector<bool>(3, false));
    EXPECT_EQ(record.hintIndicesUsed[1].second, std::vector<bool>(4, false));
    EXPECT_TRUE(record.characterGrid.empty());
    EXPECT_TRUE(record.foundWords.empty());
}

TEST(LevelSaveData, FreshGridRecordMarksWordSquaresWithSpaces) {
    LevelData level(R"({"type":0,"rowCount":2,"colCount":3,"words":[{"word":"CAT"}]})");
    LevelSaveData record(level);
    ASSERT_EQ(record.characterGrid.size(), 2u);
    // The word gives no start square and so lies at row 0, column 0. A space marks a square still
    // to be filled, and the zero character marks a square that belongs to no word.
    EXPECT_EQ(record.characterGrid[0], u"   ");
    EXPECT_EQ(record.characterGrid[1], std::u16string(3, u'\0'));
}

TEST(LevelSaveData, WordOutsideTheBoardDoesNotWriteOutOfBounds) {
    LevelData level(R"({"type":0,"rowCount":1,"colCount":2,"words":[{"word":"CAT","rowIndex":0,"colIndex":1}]})");
    LevelSaveData record(level);
    // CAT starts at column 1 of a board two wide, so only its C gets a square and the other two
    // letters are skipped. The explicit length 2 is needed because the text begins with a zero
    // character.
    EXPECT_EQ(record.characterGrid[0], std::u16string(u"\0 ", 2));
    EXPECT_EQ(record.Square(0, 5), u'\0');
    EXPECT_FALSE(record.SetSquare(-1, 0, u'A'));
}

TEST(LevelSaveData, StoredFormIsExactAndRoundTrips) {
    LevelData level(R"({"type":0,"rowCount":1,"colCount":3,"words":[{"word":"AB","colIndex":1}]})");
    LevelSaveData record(level);
    record.SetSquare(0, 2, u'A');
    record.foundWords = {"ZED", "AB"};
    record.HintFlags("AB")->at(1) = true;
    record.extraWords = 2;
    // The grid row reads as character codes: 0 for the square outside the word, 32 for the space
    // at column 1, and 65 for the A set at column 2. Found words keep their order, including ZED,
    // which is not in the level.
    EXPECT_EQ(record.Save().dump(),
              R"({"found_words":["ZED","AB"],"hint_indices":[{"key":"AB","value":[false,true]}],)"
              R"("character_grid":[[0,32,65]],"completed":false,"extra_words":2})");

    LevelSaveData loaded(nlohmann::json::parse(record.Save().dump()));
    EXPECT_EQ(loaded.foundWords, record.foundWords);
    EXPECT_EQ(loaded.hintIndicesUsed, record.hintIndicesUsed);
    EXPECT_EQ(loaded.characterGrid, record.characterGrid);
    EXPECT_EQ(loaded.completed, record.completed);
    EXPECT_EQ(loaded.extraWords, record.extraWords);
}

TEST(LevelSaveData, ResetKeepsCompletedAndClearsTheAttempt) {
    LevelData level(R"({"type":1,"words":[{"word":"CAT"}]})");
    LevelSaveData record(level);
    record.completed = true;
    record.foundWords = {"CAT", "ACT"};
    record.extraWords = 1;
    record.HintFlags("CAT")->at(0) = true;
    // The level is passed in because the hint flags are rebuilt from its words rather than just
    // dropped.
    record.Reset(level);
    EXPECT_TRUE(record.completed);
    EXPECT_TRUE(record.foundWords.empty());
    EXPECT_EQ(record.extraWords, 0);
    EXPECT_EQ(*record.HintFlags("CAT"), std::vector<bool>(3, false));
}

TEST(LevelSaveData, ReadingOnlyCompletedGivesAnEmptyRecord) {
    LevelSaveData record(nlohmann::json::parse(R"({"completed":true})"));
    EXPECT_TRUE(record.completed);
    EXPECT_TRUE(record.foundWords.empty());
    EXPECT_TRUE(record.hintIndicesUsed.empty());
    EXPECT_TRUE(record.characterGrid.empty());
    EXPECT_EQ(record.extraWords, 0);
}

TEST(LevelSaveData, MatchesLevelDetectsChangedContent) {
    LevelData level(R"({"type":0,"rowCount":1,"colCount":3,"words":[{"word":"CAT"}]})");
    LevelSaveData fresh(level);
    EXPECT_TRUE(fresh.MatchesLevel(level));

    LevelData longer(R"({"type":0,"rowCount":1,"colCount":4,"words":[{"word":"CATS"}]})");
    EXPECT_FALSE(fresh.MatchesLevel(longer)) << "different board and word";

    // Board size and word length are the same as before, so only the word itself can give the
    // change away.
    LevelData otherWord(R"({"type":0,"rowCount":1,"colCount":3,"words":[{"word":"DOG"}]})");
    EXPECT_FALSE(fresh.MatchesLevel(otherWord));

    LevelSaveData found = fresh;
    // Each level word must be known to the record, either by its hint entry or as a found word.
    // Here the hints are gone and CAT passes by being found.
    found.foundWords = {"CAT"};
    found.hintIndicesUsed.clear();
    EXPECT_TRUE(found.MatchesLevel(level)) << "a found word needs no hint entry";
}

TEST(SaveFileWriter, WritesWhatTheJsonWriterWrites) {
    LevelData level(R"({"type":0,"rowCount":2,"colCount":2,"words":[{"word":"AB"},{"word":"AC","vertical":true}]})");
    LevelSaveData record(level);
    // The words cover what a JSON writer must escape, a quote, a backslash and control characters,
    // along with multi-byte letters.
    record.foundWords = {"AB", "quote\" back\\slash", "tab\tnew\nline\x01", "ÇİĞ"};
    record.SetSquare(0, 0, u'A');
    record.completed = true;
    record.extraWords = 7;
    std::string direct;
    SaveFileWriter::AppendRecord(direct, record);
    EXPECT_EQ(direct, engine::Json::Write(record.Save()));

    std::string invalid;
    // The byte C3 opens a two-byte UTF-8 character, and the space after it cannot complete one.
    SaveFileWriter::AppendString(invalid, std::string("bad \xC3 byte"));
    EXPECT_TRUE(engine::Json::Parse(invalid).has_value()) << "invalid UTF-8 still gives readable JSON";
}
