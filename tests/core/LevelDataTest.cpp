/*
 * Checks how a level's JSON becomes its board, its sorted words and its square lookups, and what
 * is made of damaged input. A LevelData keeps its file unparsed until content such as Id, Words or
 * IsPlayable is first asked for, while positions and numbers are plain values set from outside.
 * Wrong or missing values fall back to defaults, whereas a file that is broken as a whole is
 * logged and left unplayable. The last test runs the same checks over the real content.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/LevelData.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

using namespace Lexilink;

namespace {

// The words cross on one board: HOUSE runs across row 2 from column 1 to 5, and HOSE, USE and SHOE
// run down from its H, U and S in columns 1, 3 and 4. A word without "vertical" lies across.
const char* kCrossword = R"({"id":"en-0001","type":0,"letters":"HOUSE","rowCount":7,"colCount":6,
  "words":[{"word":"HOUSE","rowIndex":2,"colIndex":1,"coinIndices":[0,4]},
           {"word":"SHOE","vertical":true,"rowIndex":2,"colIndex":4},
           {"word":"USE","vertical":"TRUE","rowIndex":2,"colIndex":3},
           {"word":"HOSE","vertical":true,"rowIndex":2,"colIndex":1}]})";

}  // namespace

TEST(LevelData, PositionsAndNumbersNeverParse) {
    LevelData level(kCrossword);
    level.PackIndex = 2;
    level.GameLevelNumber = 41;
    EXPECT_EQ(level.PackIndex, 2);
    EXPECT_EQ(level.GameLevelNumber, 41);
    EXPECT_FALSE(level.isLoaded());
    // Id is stored in the file, so this first call is what triggers the parse; everything before
    // it left the level unloaded.
    EXPECT_EQ(level.Id(), "en-0001");
    EXPECT_TRUE(level.isLoaded());
}

TEST(LevelData, CrosswordWordsAreSortedShortestFirstThenByCollation) {
    LevelData level(kCrossword);
    ASSERT_EQ(level.Words().size(), 4u);
    std::vector<std::string> order;
    for (const auto& w : level.Words()) order.push_back(w.Word);
    // The file lists HOUSE, SHOE, USE, HOSE. Length decides first, and the tie between the two
    // four-letter words goes to HOSE by collation.
    EXPECT_EQ(order, (std::vector<std::string>{"USE", "HOSE", "SHOE", "HOUSE"}));
    EXPECT_EQ(level.LevelType(), LevelData::Type::Grid);
    EXPECT_EQ(level.BoardRows(), 7);
    EXPECT_EQ(level.BoardCols(), 6);
    EXPECT_EQ(level.Letters(), "HOUSE");
}

TEST(LevelData, InjectedCollationOrdersEqualLengthWords) {
    auto reversed = std::make_shared<TextRules>();
    // Swapping the operands reverses the order. The words below all have five letters, so this
    // comparison alone decides their places.
    reversed->compare = [](std::string_view a, std::string_view b) { return b.compare(a); };
    LevelData level(TextAsset::FromText(R"({"type":1,"words":[{"word":"ABCDE"},{"word":"ZZZZZ"},{"word":"MMMMM"}]})"),
                    reversed);
    ASSERT_EQ(level.Words().size(), 3u);
    EXPECT_EQ(level.Words()[0].Word, "ZZZZZ");
    EXPECT_EQ(level.Words()[2].Word, "ABCDE");
}

TEST(LevelData, EndSquaresFollowDirectionAndLength) {
    LevelData level(kCrossword);
    const WordData* across = level.GetLevelWordData(std::string("HOUSE"));
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->BoardRowEndIndex, 2);
    // The end square is included: HOUSE starts at column 1 and has 5 letters, so it ends at 1 + 5
    // - 1 = 5 while its row stays 2.
    EXPECT_EQ(across->BoardColEndIndex, 5);
    EXPECT_EQ(*across->CoinIndices, (std::vector<int32_t>{0, 4}));
    const WordData* down = level.GetLevelWordData(std::string("HOSE"));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->BoardRowEndIndex, 5);
    EXPECT_EQ(down->BoardColEndIndex, 1);
    // A grid word without "coinIndices" has a list that is present but empty, unlike a List word,
    // which has none.
    ASSERT_TRUE(down->CoinIndices.has_value());
    EXPECT_TRUE(down->CoinIndices->empty());
    EXPECT_TRUE(level.GetLevelWordData(std::string("USE"))->IsVerticalOnBoard) << "\"TRUE\" text reads as true";
}

TEST(LevelData, SquareLookups) {
    LevelData level(kCrossword);
    int32_t letter = -1;
    // HOSE starts at row 2 of column 1, so row 3 is its letter 3 - 2 = 1, the O.
    const WordData* w = level.GetLevelWordData(3, 1, letter);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Word, "HOSE");
    EXPECT_EQ(letter, 1);
    // (2,4): SHOE (down) and HOUSE (across) cross; the shorter sorts first.
    w = level.GetLevelWordData(2, 4, letter);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Word, "SHOE");
    EXPECT_EQ(letter, 0);
    // This form names the direction, with false for across, and so reaches HOUSE on a square where
    // the form above answers SHOE.
    EXPECT_EQ(level.GetLevelWordData(false, 2, 4)->Word, "HOUSE");
    EXPECT_EQ(level.GetLevelWordData(0, 0, letter), nullptr);
    EXPECT_EQ(letter, 0);
    EXPECT_EQ(level.GetLevelWordData(std::string("house")), nullptr) << "lookups are exact";
}

TEST(LevelData, MissingKeysAndListPlacementsReadAsDefaults) {
    LevelData noWords(R"({"id":"x"})");
    EXPECT_TRUE(noWords.Words().empty());
    EXPECT_EQ(noWords.LevelType(), LevelData::Type::Grid) << "no \"type\" is a crossword";
    EXPECT_FALSE(noWords.IsPlayable()) << "a level without words could never be finished";

    // Type 1 is a word list. It has no board, so sizes, direction and start square are ignored
    // even though the file gives them, while awardCoins still counts.
    LevelData list(R"({"type":1,"rowCount":5,"colCount":5,
        "words":[{"word":"CAT","vertical":true,"rowIndex":3,"colIndex":2,"awardCoins":true}]})");
    EXPECT_EQ(list.BoardRows(), 0);
    EXPECT_EQ(list.BoardCols(), 0);
    const WordData& cat = list.Words()[0];
    EXPECT_FALSE(cat.IsVerticalOnBoard);
    EXPECT_EQ(cat.BoardRowStartIndex, 0);
    EXPECT_EQ(cat.BoardColStartIndex, 0);
    EXPECT_TRUE(cat.AwardCoins);
    EXPECT_FALSE(cat.CoinIndices.has_value()) << "a List word has no coin list at all";
}

TEST(LevelData, ValueConversions) {
    // Numbers and flags may arrive as text: "4" reads as 4 and "False" as false, but "x" is no
    // number and reads as 0.
    LevelData level(R"({"type":"0","rowCount":"4","colCount":2.5,
        "words":[{"word":"AB","awardCoins":"yes","rowIndex":"x"},{"word":"CD","awardCoins":"False"}]})");
    EXPECT_EQ(level.LevelType(), LevelData::Type::Grid);
    EXPECT_EQ(level.BoardRows(), 4);
    EXPECT_EQ(level.BoardCols(), 0) << "2.5 is not a plain integer";
    EXPECT_TRUE(level.Words()[0].AwardCoins);
    EXPECT_EQ(level.Words()[0].BoardRowStartIndex, 0);
    EXPECT_FALSE(level.Words()[1].AwardCoins);
}

TEST(LevelData, BrokenFilesAreLoggedAndNotPlayable) {
    struct Case {
        const char* name;
        TextAsset file;
        const char* logged;
    } cases[] = {
        {"array root", TextAsset::FromText("[1,2]"), "is not a JSON object"},
        {"not json", TextAsset::FromText("{\"id\":"), "cannot be parsed"},
        {"words not array", TextAsset::FromText(R"({"id":"a","words":{"word":"X"}})"), "\"words\" is not an array"},
        {"null entry", TextAsset(), "No text"},
        {"too deep", TextAsset::FromText(std::string(100, '[') + std::string(100, ']')), "cannot be parsed"},
    };
    for (auto& c : cases) {
        engine::LogCapture log;
        LevelData level(c.file);
        // The category and index are set after construction yet must appear in the log message.
        // That works because the file is parsed, and its error logged, only at the IsPlayable call
        // below.
        level.CategoryName = "SUNRISE_LEVEL1";
        level.LevelIndex = 3;
        EXPECT_FALSE(level.IsPlayable()) << c.name;
        EXPECT_TRUE(level.Words().empty()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error)) << c.name;
        EXPECT_TRUE(log.Contains("level file 3 of category \"SUNRISE_LEVEL1\"")) << c.name;
    }
}

// The level limits and the spelling rule refuse no level of the content: every level file of every
// language's game and daily catalogue is playable.
TEST(LevelData, EveryShippedLevelIsPlayable) {
    namespace fs = std::filesystem;
    size_t levels = 0;
    for (const auto& language : fs::directory_iterator(fs::path(LEXILINK_CONTENT) / "languages"))
        for (const fs::path& catalogue : {language.path() / "catalogue.json", language.path() / "daily" / "catalogue.json"}) {
            // A missing catalogue reads as empty text, which is not a JSON object, so both
            // catalogues must exist for each language folder.
            const auto root = engine::Json::Parse(engine::Files::ReadText(catalogue).value_or(""), catalogue.string());
            ASSERT_TRUE(root && root->is_object()) << catalogue;
            for (const auto& pack : (*root)["packs"])
                for (const auto& category : pack["categories"])
                    for (const auto& file : category["levelFiles"]) {
                        // Level paths are relative to the folder of the catalogue that lists them,
                        // so the daily ones start from "daily".
                        const fs::path path = catalogue.parent_path() / file.get<std::string>();
                        LevelData level(engine::Files::ReadText(path).value_or(""));
                        EXPECT_TRUE(level.IsPlayable()) << path;
                        ++levels;
                    }
        }
    // Without a minimum count the test would pass on empty catalogues. More than 14 * 1020 = 14280
    // levels must have been visited.
    EXPECT_GT(levels, 14u * 1020);
}
