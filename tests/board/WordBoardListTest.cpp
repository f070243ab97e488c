// The word-list layout: how words are split into columns, cells per word, coins, shrinking to
// fit and the level-file faults it must survive.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "board/WordBoardList.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "scenes/BoardTemplates.h"

namespace Lexilink {
namespace {

using testing::BoardScene;
using testing::TestLevel;

// A list level of the given words (three letters each unless given longer).
std::string ListLevel(const std::vector<std::string>& words, bool awardCoins = false) {
    // The words go into the JSON unescaped, so they must hold no quotes or backslashes.
    std::string json = R"({"id":"l","type":1,"letters":"ABCDEFGH","words":[)";
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) json += ",";
        json += R"({"word":")" + words[i] + R"(","awardCoins":)" + (awardCoins ? "true" : "false") + "}";
    }
    return json + "]}";
}

std::vector<std::string> NumberedWords(int n) {
    // Distinct words of equal length that sort in this order.
    std::vector<std::string> words;
    // The last two letters count in base 26: 0 gives WAA, 19 gives WAT and 26 gives WBA. The words
    // stay distinct and three letters long up to n = 676, after which the middle letter would run
    // past Z.
    for (int i = 0; i < n; ++i) words.push_back(std::string("W") + static_cast<char>('A' + i / 26) + static_cast<char>('A' + i % 26));
    return words;
}

class WordBoardListTest : public BoardScene {
protected:
    WordBoardList& MakeList(engine::Vec2 size = {1000, 700}) {
        engine::Element& e = Area("list", size);
        auto& list = e.AddComponent<WordBoardList>();
        list.wordBoardCellTemplate = &BoardTemplates::CreateCellTemplate(*canvas);
        list.Initialize();
        return list;
    }
    // Active children of an element.
    static std::vector<engine::Element*> Shown(const engine::Element& e) {
        // Inactive children are left out because a container can keep them from an earlier level.
        // The pointers are borrowed from the element's own children.
        std::vector<engine::Element*> out;
        for (const auto& child : e.children())
            if (child->activeSelf()) out.push_back(child.get());
        return out;
    }
};

TEST_F(WordBoardListTest, WordsAreSplitIntoColumns) {
    // Columns are filled as evenly as possible and the earlier ones take the remainder: 16 words
    // in three columns are 5 each with one left over, hence 6, 5, 5, and 20 leave two over, hence
    // 7, 7, 6. Five words still share one column, while six already need two.
    const std::pair<int, std::vector<int>> cases[] = {
        {1, {1}}, {5, {5}}, {6, {3, 3}}, {7, {4, 3}}, {12, {4, 4, 4}}, {16, {6, 5, 5}}, {20, {7, 7, 6}},
    };
    WordBoardList& list = MakeList();
    for (const auto& [words, expected] : cases) {
        EXPECT_EQ(list.ColumnSizes(words), expected) << words << " words";
        TestLevel level(ListLevel(NumberedWords(words)));
        // One list takes all the cases in turn, so each Setup has to replace the columns and rows
        // of the level before it.
        list.Setup(level.Active());
        const auto columns = Shown(*list.boardContainer);
        ASSERT_EQ(columns.size(), expected.size()) << words << " words";
        for (size_t c = 0; c < columns.size(); ++c)
            EXPECT_EQ(Shown(*columns[c]).size(), static_cast<size_t>(expected[c])) << words << " words, column " << c;
    }
}

TEST_F(WordBoardListTest, TheFifthOfSevenWordsStartsTheSecondColumn) {
    WordBoardList& list = MakeList();
    TestLevel level(ListLevel(NumberedWords(7)));
    list.Setup(level.Active());
    const auto columns = Shown(*list.boardContainer);
    ASSERT_EQ(columns.size(), 2u);
    // Seven words split into 4 and 3, so index 4 is the first word past the first column.
    const WordData& fifth = level.data->Words()[4];
    const auto cells = list.GetWordGridCells(fifth);
    ASSERT_EQ(cells.size(), 3u);
    // cell → cell container → row container → column container
    EXPECT_EQ(cells[0]->element().parent()->parent()->parent(), columns[1]);
    // Row is the word's index in the whole level, 4 here, although the word stands at the top of
    // its column. Col is the letter's index in the word.
    EXPECT_EQ(cells[0]->Row, 4);
    EXPECT_EQ(cells[2]->Col, 2);
    EXPECT_EQ(cells[1]->letterText->text(), std::string(1, fifth.Word[1]));
}

TEST_F(WordBoardListTest, EveryLetterOfACoinWordCarriesACoin) {
    WordBoardList& list = MakeList();
    // DOG leaves out \"awardCoins\", so this also checks that a missing flag means no coins.
    TestLevel level(R"({"type":1,"letters":"CATDOG","words":[{"word":"CAT","awardCoins":true},{"word":"DOG"}]})");
    list.Setup(level.Active());
    for (WordBoardCell* cell : list.GetWordGridCells(level.Word("CAT"))) {
        EXPECT_TRUE(cell->HasCoin);
        EXPECT_TRUE(cell->coinObject->activeSelf());
    }
    for (WordBoardCell* cell : list.GetWordGridCells(level.Word("DOG"))) {
        EXPECT_FALSE(cell->HasCoin);
        EXPECT_FALSE(cell->coinObject->activeSelf());
    }
}

TEST_F(WordBoardListTest, ALargeListShrinksUniformlyAndASmallOneKeepsScaleOne) {
    WordBoardList& list = MakeList({1000, 700});
    TestLevel small(ListLevel({"CAT", "DOG"}));
    list.Setup(small.Active());
    // A frame is run before the scale is read, here and for the large list below.
    Frames(1);
    EXPECT_FLOAT_EQ(list.boardContainer->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(list.boardContainer->localScale().y, 1.0f);

    std::vector<std::string> longWords;
    // Fifteen words of eight letters, LONGWORA to LONGWORO, ask for more room than 1000 by 700
    // offers.
    for (int i = 0; i < 15; ++i) longWords.push_back(std::string("LONGWOR") + static_cast<char>('A' + i));
    TestLevel large(ListLevel(longWords));
    list.Setup(large.Active());
    Frames(1);
    const engine::Vec3 scale = list.boardContainer->localScale();
    // The size is the container's own, before scaling, so it is multiplied by the scale to get the
    // room taken on the board. Equal x and y scales keep the squares square.
    const engine::Vec2 size = list.boardContainer->size();
    EXPECT_LT(scale.x, 1.0f);
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    EXPECT_LE(size.x * scale.x, 1000.0f + 1e-2f);
    EXPECT_LE(size.y * scale.y, 700.0f + 1e-2f);
    // One of the two sides touches the board.
    EXPECT_TRUE(std::abs(size.x * scale.x - 1000.0f) < 0.5f || std::abs(size.y * scale.y - 700.0f) < 0.5f);
}

TEST_F(WordBoardListTest, ARepeatedWordIsLoggedAndLeftOut) {
    WordBoardList& list = MakeList();
    // Cells are looked up by word, so a second CAT could not be told from the first. Three entries
    // leave two sets of cells.
    TestLevel level(ListLevel({"CAT", "CAT", "DOG"}));
    engine::LogCapture capture;
    list.Setup(level.Active());
    EXPECT_TRUE(capture.Contains("appears twice", engine::LogLevel::Warning));
    EXPECT_EQ(list.wordBoardCells.size(), 2u);
    EXPECT_EQ(list.GetWordGridCells(level.Word("DOG")).size(), 3u);
    // The CAT that was kept must still work: it can be found and revealed like a word listed once.
    list.ShowWord(level.Word("CAT"), false, false);
    EXPECT_EQ(list.GetWordGridCells(level.Word("CAT"))[0]->CurrentState, WordBoardCell::State::Found);
}

TEST_F(WordBoardListTest, ClearLeavesTheListEmpty) {
    WordBoardList& list = MakeList();
    TestLevel level(ListLevel({"CAT", "DOG", "EMU"}));
    list.Setup(level.Active());
    list.Clear();
    EXPECT_TRUE(list.wordBoardCells.empty());
    // Containers may stay on as inactive children, so the test asks for none shown, not for none
    // at all.
    EXPECT_TRUE(Shown(*list.boardContainer).empty());
    engine::LogCapture capture;
    // After Clear a lookup by a word of the old level gives an empty list, not pointers to cells
    // that were taken away.
    EXPECT_TRUE(list.GetWordGridCells(level.Word("CAT")).empty());
}

}  // namespace
}  // namespace Lexilink
