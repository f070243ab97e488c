/*
 * Checks the level rules by starting from one sound grid and breaking it in one way at a time.
 * Sound builds a fresh level for each test, so edits never leak between cases. The parameterized
 * cases pair an edit with a fragment of the expected problem text, which Mentions looks for among
 * the reported problems. Separate tests cover the grid figures, list levels and the counting of
 * repeated letters.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "LevelChecks.h"

using namespace LexilinkTools;

namespace {

LevelWord Across(const char* word, int row, int col) { return {word, false, false, row, col, {}}; }
LevelWord Down(const char* word, int row, int col) { return {word, false, true, row, col, {}}; }

// The sound grid that every broken case starts from:
//   C A T S
//   A . . E
//   S . . A
//   E . . T
LevelFile Sound() {
    LevelFile level;
    level.id = "en-0001";
    level.letters = "STACE";
    // The order matters: the broken cases reach CATS as words[0] and SEAT as words[1]. CATS shares
    // its C with CASE at column 0 and its S with SEAT at column 3.
    level.words = {Across("CATS", 0, 0), Down("SEAT", 0, 3), Down("CASE", 0, 0)};
    level.rowCount = 4;
    level.colCount = 4;
    return level;
}

// Matches a fragment in any one problem, so a case still passes when its edit breaks further rules
// too.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& p : problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(LevelChecks, SoundLevelPassesWithItsFigures) {
    std::unordered_set<std::string> accepted = {"CATS", "SEAT", "CASE"};
    GridMetrics metrics;
    EXPECT_TRUE(LevelChecks::Check(Sound(), &accepted, &metrics).empty());
    EXPECT_EQ(metrics.words, 3);
    EXPECT_EQ(metrics.crossings, 2);
    // Three words of four letters make 12, less the two shared corner squares: 10 of the 16
    // squares.
    EXPECT_EQ(metrics.letterSquares, 10);
    EXPECT_DOUBLE_EQ(metrics.Density(), 10.0 / 16.0);
    EXPECT_FALSE(metrics.HasLoop());
}

TEST(LevelChecks, ClosingTheSquareMakesALoop) {
    LevelFile level = Sound();
    // EAST along the bottom joins the ends of CASE and SEAT.
    level.words.push_back(Across("EAST", 3, 0));
    level.letters = "STACEA";
    GridMetrics metrics;
    EXPECT_TRUE(LevelChecks::Check(level, nullptr, &metrics).empty());
    // Four words joined as a tree have three crossings; the fourth crossing is what closes the
    // ring.
    EXPECT_EQ(metrics.crossings, 4);
    EXPECT_TRUE(metrics.HasLoop());
}

// The edit is a plain function pointer, so the lambdas below cannot capture anything.
struct BrokenCase {
    const char* name;
    void (*breakIt)(LevelFile&);
    const char* problem;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class LevelChecksBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(LevelChecksBroken, ReportsTheRule) {
    LevelFile level = Sound();
    GetParam().breakIt(level);
    // Holds the real words that the edits bring in, so those cases turn on the board rule they
    // name; XYZ is left out on purpose for the "not accepted" case.
    std::unordered_set<std::string> accepted = {"CATS", "SEAT", "CASE", "EAST", "TEAS", "CAT", "ACE"};
    std::vector<std::string> problems = LevelChecks::Check(level, &accepted);
    EXPECT_TRUE(Mentions(problems, GetParam().problem)) << GetParam().name << ": "
                                                        << (problems.empty() ? "no problem" : problems.front());
}

// Some edits traced on the sound grid: TEAS puts a T where CATS has its S; starting SEAT at row 1
// carries it to row 4, past the last row, 3; ACE down column 2 stands directly beside SEAT; coin
// index 4 is one past the last letter of CATS.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelChecksBroken,
    testing::Values(
        BrokenCase{"letters disagree", [](LevelFile& l) { l.words[1].word = "TEAS"; }, "disagrees"},
        BrokenCase{"outside the board", [](LevelFile& l) { l.words[1].rowIndex = 1; }, "leaves the board"},
        BrokenCase{"not spellable", [](LevelFile& l) { l.letters = "CATS"; }, "cannot be spelled"},
        BrokenCase{"not accepted", [](LevelFile& l) { l.words.push_back(Across("XYZ", 2, 1)); l.letters += "XYZ"; },
                   "not in the word file"},
        BrokenCase{"twice", [](LevelFile& l) { l.words.push_back(l.words[0]); }, "appears twice"},
        BrokenCase{"hidden word", [](LevelFile& l) { l.words.push_back(Across("CAT", 0, 0)); }, "overlaps"},
        BrokenCase{"stray run beside a word", [](LevelFile& l) { l.words.push_back(Down("ACE", 1, 2)); l.letters += "AE"; },
                   "is not a placed word"},
        BrokenCase{"two pieces", [](LevelFile& l) {
                       // Six rows let ACE lie in row 5 with row 4 empty, so it touches nothing
                       // above it.
                       l.rowCount = 6;
                       l.words.push_back(Across("ACE", 5, 1));
                       l.letters += "AE";
                   }, "separate pieces"},
        BrokenCase{"loose edge", [](LevelFile& l) { l.colCount = 5; }, "empty edge"},
        BrokenCase{"too big", [](LevelFile& l) { l.rowCount = 13; }, "not within"},
        BrokenCase{"coin off the word", [](LevelFile& l) { l.words[0].coinIndices = {4}; }, "coin index"}),
    // "letters disagree" becomes LettersDisagree: test names take letters and digits only.
    [](const testing::TestParamInfo<BrokenCase>& info) {
        std::string name;
        bool wordStart = true;
        for (const char* c = info.param.name; *c; ++c) {
            // The cast is needed because isalnum is undefined for a negative char. Names that
            // differ only in spacing or punctuation would collide, and test names must be unique.
            if (!std::isalnum(static_cast<unsigned char>(*c))) {
                wordStart = true;
                continue;
            }
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            wordStart = false;
        }
        return name;
    });

TEST(LevelChecks, ListLevelsNeedNoBoard) {
    LevelFile level;
    level.id = "en-0037";
    level.type = LevelFile::kList;
    level.letters = "STACE";
    // Both words keep position 0, 0 and the board size is never set; a list level must pass
    // without its positions being judged.
    level.words = {{"CATS", true, false, 0, 0, {}}, {"EAST", false, false, 0, 0, {}}};
    EXPECT_TRUE(LevelChecks::Check(level, nullptr).empty());
}

TEST(LevelChecks, SpellableCountsRepeatedLetters) {
    // LOOK needs two Os: KLOOT has them, KLOT has one.
    EXPECT_TRUE(LevelChecks::Spellable(U"LOOK", U"KLOOT"));
    EXPECT_FALSE(LevelChecks::Spellable(U"LOOK", U"KLOT"));
}
