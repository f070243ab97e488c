/*
 * Runs the layout search on small word sets and judges the result by the level rules rather than
 * by fixed coordinates. LayWords decodes UTF-8 words into code points and calls Lay; ToLevel turns
 * the placements back into a level that LevelChecks can examine. The remaining tests cover
 * repeatability for a seed, the effect of more tries, and words that have to stay out.
 */
#include <gtest/gtest.h>

#include "CrosswordLayout.h"
#include "LevelChecks.h"
#include "WordText.h"

using namespace LexilinkTools;

namespace {

LevelFile ToLevel(const std::vector<std::string>& words, const Layout& layout, const std::string& wheel) {
    LevelFile level;
    level.id = "t";
    level.letters = wheel;
    level.rowCount = layout.rows;
    level.colCount = layout.cols;
    // Each placement holds an index into the word list, so this must be the same list, in the same
    // order, that was laid out.
    for (const Placement& p : layout.placements) level.words.push_back({words[size_t(p.word)], false, p.down, p.row, p.col, {}});
    return level;
}

Layout LayWords(const std::vector<std::string>& words, LayoutOptions options = {}) {
    std::vector<std::u32string> points;
    for (const std::string& w : words) points.push_back(WordText::ToCodePoints(w));
    return CrosswordLayout::Lay(points, options);
}

}  // namespace

TEST(CrosswordLayout, LaysSetsOutByEveryBoardRule) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> sets = {
        {"MISTAKES", {"MISTAKES", "TAKE", "TIME", "ASK", "SAME", "MISS", "MAKE", "STEAM", "MATES"}},
        {"BATTLING", {"BATTLING", "GIANT", "BAIL", "NAIL", "TAIL", "BANG", "BIT", "BIG", "LATIN", "TALBING"}},
        {"ÇİÇEKLER", {"ÇİÇEKLER", "ÇİÇEK", "EKLER", "LEKE", "KİLER", "ELÇİ", "İLK"}},
        {"ΠΑΡΑΛΙΑ", {"ΠΑΡΑΛΙΑ", "ΛΑΡΙ", "ΠΑΡΑ", "ΑΛΙΑ"}},
    };
    for (const auto& [wheel, words] : sets) {
        Layout layout = LayWords(words);
        ASSERT_TRUE(layout.complete) << wheel;
        EXPECT_LE(layout.rows, 12);
        EXPECT_LE(layout.cols, 12);
        GridMetrics metrics;
        // With no accepted-word list, the check concerns only the board and the wheel. Its metrics
        // are counted apart from the layout's own figures, which the last two expectations
        // compare.
        std::vector<std::string> problems = LevelChecks::Check(ToLevel(words, layout, wheel), nullptr, &metrics);
        EXPECT_TRUE(problems.empty()) << wheel << ": " << (problems.empty() ? "" : problems.front());
        EXPECT_EQ(metrics.crossings, layout.crossings) << wheel;
        EXPECT_EQ(metrics.letterSquares, layout.letterSquares) << wheel;
    }
}

TEST(CrosswordLayout, SameSeedSameLayoutAndTriesNeverWorsen) {
    const std::vector<std::string> words = {"PLANETS", "PLANE", "PLANT", "SLANT", "PANEL", "LANE", "PEST", "NET", "APE"};
    LayoutOptions options;
    options.seed = 7;
    Layout a = LayWords(words, options), b = LayWords(words, options);
    // Must stop the test on a mismatch, because the loop indexes both lists by the first one's
    // size.
    ASSERT_EQ(a.placements.size(), b.placements.size());
    for (size_t i = 0; i < a.placements.size(); ++i) {
        EXPECT_EQ(a.placements[i].row, b.placements[i].row);
        EXPECT_EQ(a.placements[i].col, b.placements[i].col);
        EXPECT_EQ(a.placements[i].down, b.placements[i].down);
    }
    options.tries = 1;
    Layout single = LayWords(words, options);
    options.tries = 20;
    Layout many = LayWords(words, options);
    EXPECT_TRUE(many.complete);
    // Qualities are compared only when the single try placed every word; twenty tries must do so
    // regardless.
    if (single.complete) {
        EXPECT_GE(CrosswordLayout::Quality(many), CrosswordLayout::Quality(single));
    }
}

TEST(CrosswordLayout, WordsThatShareNoLetterStayOut) {
    Layout layout = LayWords({"CAT", "DOG"});
    EXPECT_FALSE(layout.complete);
    // The first word laid needs no crossing, so one goes down and the other finds nothing to
    // cross.
    EXPECT_EQ(layout.placements.size(), 1u);
}

TEST(CrosswordLayout, KeepsWithinASmallerBox) {
    LayoutOptions options;
    options.maxRows = 5;
    options.maxCols = 5;
    Layout layout = LayWords({"STONES", "ONES", "NOSE"}, options);
    // Index 0 is STONES, too long for five squares in either direction.
    for (const Placement& p : layout.placements) EXPECT_NE(p.word, 0) << "a six-letter word cannot fit a 5x5 box";
    EXPECT_LE(layout.rows, 5);
    EXPECT_LE(layout.cols, 5);
}
