#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "LevelChecks.h"
#include "OnePassLayout.h"
#include "WordText.h"

using namespace LexilinkTools;
namespace fs = std::filesystem;

namespace {

std::vector<std::u32string> Points(const std::vector<std::string>& words) {
    std::vector<std::u32string> points;
    for (const std::string& w : words) points.push_back(WordText::ToCodePoints(w));
    return points;
}

LevelFile ToLevel(const std::vector<std::string>& words, const Layout& layout, const std::string& wheel) {
    LevelFile level;
    level.id = "t";
    level.letters = wheel;
    level.rowCount = layout.rows;
    level.colCount = layout.cols;
    for (const Placement& p : layout.placements) level.words.push_back({words[size_t(p.word)], false, p.down, p.row, p.col, {}});
    return level;
}

void ExpectSound(const std::vector<std::string>& words, const Layout& layout, const std::string& wheel) {
    ASSERT_TRUE(layout.complete) << wheel;
    ASSERT_EQ(layout.placements.size(), words.size()) << wheel;
    EXPECT_LE(layout.rows, 12) << wheel;
    EXPECT_LE(layout.cols, 12) << wheel;
    GridMetrics metrics;
    const std::vector<std::string> problems = LevelChecks::Check(ToLevel(words, layout, wheel), nullptr, &metrics);
    EXPECT_TRUE(problems.empty()) << wheel << ": " << (problems.empty() ? "" : problems.front());
    // The layout's own figures are what the benchmark and the generator rely on.
    EXPECT_EQ(metrics.crossings, layout.crossings) << wheel;
    EXPECT_EQ(metrics.letterSquares, layout.letterSquares) << wheel;
    EXPECT_EQ(metrics.area, layout.rows * layout.cols) << wheel;
}

// The placed words alone, renumbered, must follow every board rule.
void ExpectPlacedSound(const std::vector<std::string>& words, const Layout& layout, const std::string& wheel) {
    ASSERT_FALSE(layout.placements.empty()) << wheel;
    std::vector<std::string> placed;
    Layout renumbered = layout;
    for (size_t i = 0; i < layout.placements.size(); ++i) {
        placed.push_back(words[size_t(layout.placements[i].word)]);
        renumbered.placements[i].word = int(i);
    }
    renumbered.complete = true;
    ExpectSound(placed, renumbered, wheel);
}

}  // namespace

// Sets of 6 to 12 words from 6- and 7-letter wheels, in several scripts, including sets the
// construction alone leaves incomplete (a word with no free square to cross), which the
// repair step must still place.
TEST(OnePassLayout, LaysSetsOutByEveryBoardRule) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> sets = {
        {"NUMBER", {"NUMBER", "MEN", "RUN", "BURN", "MENU", "NUMB"}},
        {"INSIDE", {"INSIDE", "DIE", "ENDS", "SIDE", "SEND", "END"}},
        {"FOLLOW", {"FOLLOW", "LOW", "WOOL", "WOLF", "FOOL", "FLOW", "WOO"}},
        {"WORKED", {"WORKED", "RED", "WOKE", "WORD", "DREW", "WORK", "OWE"}},
        {"BECAUSE", {"BECAUSE", "BASE", "CASE", "CAUSE", "SEE", "USE"}},
        {"INSTEAD", {"INSTEAD", "SIDE", "STAND", "AND", "IDEA", "SAID", "DATE", "TEN", "SIT", "NEST"}},
        {"KITCHEN", {"KITCHEN", "THINK", "NICE", "THE", "HIT", "THEN", "NICK", "KIT", "TIN", "CHIN", "ETCH"}},
        {"PLASTIC", {"PLASTIC", "SPLIT", "LIPS", "LAST", "LIST", "SPIT", "ACT", "CAST", "SIT", "TIP", "PAST", "SLIP"}},
        // Moving a word crossed on two neighbouring squares would leave the words that cross it side by side.
        {"BEARINGS", {"BEARINGS", "SIR", "NEAR", "SING", "RING", "SIGN", "BRAIN", "ARE", "AIN", "BIG", "BEING", "BRING"}},
        // Placing the last word takes lifting a word whose new place needs another lifted first.
        {"HIGHWAY", {"HIGH", "WHY", "WAY", "HIYA", "HIGHWAY"}},
        {"GRANDO", {"NORD", "DON", "ROND", "AND", "RANG", "GRAND"}},
        // A ring laid first leaves no room for one word; the pass without it places them all.
        {"BALLROOM", {"BALLROOM", "BAR", "ROLL", "ROOM", "ARM", "BALL", "BOOM", "MALL", "ALL"}},
        {"ΚΑΠΟΙΟΣ", {"ΚΑΠΟΙΟΣ", "ΚΑΙ", "ΠΟΣΟ", "ΠΟΙΟΣ", "ΑΠΟ", "ΠΟΙΟ"}},
        {"ÇİÇEKLER", {"ÇİÇEKLER", "ÇİÇEK", "EKLER", "LEKE", "KİLER", "ELÇİ", "İLK"}},
        {"ΠΑΡΑΛΙΑ", {"ΠΑΡΑΛΙΑ", "ΛΑΡΙ", "ΠΑΡΑ", "ΑΛΙΑ", "ΑΡΑ", "ΛΙΡΑ"}},
        {"СТРАНА", {"СТРАНА", "РАНА", "СТАН", "САНА", "НАРТА", "ТАРА", "АРТ"}},
    };
    for (const int beam : {1, 2, 3, 4}) {
        OnePassOptions options;
        options.beamWidth = beam;
        for (const auto& [wheel, words] : sets) {
            SCOPED_TRACE("beam " + std::to_string(beam));
            ExpectSound(words, OnePassLayout::Lay(Points(words), options), wheel);
        }
    }
}

TEST(OnePassLayout, ClosesARingWhenTheWordsAllowOne) {
    // CATS across the top, CASE and SEAT down its ends, EAST across their feet: every word crosses twice.
    const std::vector<std::string> words = {"CATS", "CASE", "SEAT", "EAST"};
    const Layout layout = OnePassLayout::Lay(Points(words), {});
    ExpectSound(words, layout, "CASET");
    EXPECT_EQ(layout.crossings, 4);
    EXPECT_TRUE(layout.HasLoop());
    EXPECT_EQ(layout.rows * layout.cols, 16);
}

// Sets whose only loop is a ring round the first word: two words down through it joined by a
// third across two rows away. Laid word by word, longest first, each came out a tree.
TEST(OnePassLayout, LaysARingRoundTheFirstWordFirst) {
    const std::vector<std::vector<std::string>> sets = {
        {"CLOAKED", "COAL", "LODE", "LACE", "CAL", "DEC"},
        {"NOTWORK", "TOWN", "TROW", "WON", "NOW", "WONK"},
        {"ISOLATE", "LATI", "ALOES", "ISLET", "LAST", "TIE"},
    };
    for (const std::vector<std::string>& words : sets) {
        const Layout layout = OnePassLayout::Lay(Points(words), {});
        ExpectSound(words, layout, words.front());
        EXPECT_TRUE(layout.HasLoop()) << words.front();
    }
}

// The search keeps its buffers between sets: what an earlier set left in them must not show.
TEST(OnePassLayout, SameWordsSameLayout) {
    const std::vector<std::string> words = {"PLANETS", "PLANE", "PLANT", "SLANT", "PANEL", "LANE", "PEST", "NET", "APE"};
    const std::vector<std::string> other = {"ÇİÇEKLER", "ÇİÇEK", "EKLER", "LEKE", "KİLER", "ELÇİ", "İLK", "EL", "KİL", "ÇEK"};
    Layout fresh;
    std::thread([&] { fresh = OnePassLayout::Lay(Points(words), {}); }).join();
    OnePassOptions narrow;
    narrow.maxRows = 8;
    narrow.beamWidth = 6;
    OnePassLayout::Lay(Points(other), narrow);
    const Layout again = OnePassLayout::Lay(Points(words), {});
    ASSERT_TRUE(fresh.complete);
    ASSERT_EQ(fresh.placements.size(), again.placements.size());
    for (size_t i = 0; i < fresh.placements.size(); ++i) {
        EXPECT_EQ(fresh.placements[i].word, again.placements[i].word);
        EXPECT_EQ(fresh.placements[i].row, again.placements[i].row);
        EXPECT_EQ(fresh.placements[i].col, again.placements[i].col);
        EXPECT_EQ(fresh.placements[i].down, again.placements[i].down);
    }
    EXPECT_EQ(fresh.rows, again.rows);
    EXPECT_EQ(fresh.cols, again.cols);
    EXPECT_EQ(fresh.crossings, again.crossings);
}

TEST(OnePassLayout, LeavesOutWhatCannotBePlaced) {
    struct Case {
        const char* what;
        std::vector<std::string> words;
        OnePassOptions options;
        std::vector<int> left;  // indices of the words that must stay out
    };
    OnePassOptions small;
    small.maxRows = 5;
    small.maxCols = 5;
    const std::vector<Case> cases = {
        {"no shared letter", {"CAT", "DOG"}, {}, {1}},
        {"longer than the box", {"STONES", "ONES", "NOSE"}, small, {0}},
        {"longer than twelve", {"ABCDEFGHIJKLM", "AXE", "EXAM"}, {}, {0}},
        {"a single letter", {"TEA", "A", "EAT"}, {}, {1}},
    };
    for (const Case& c : cases) {
        const Layout layout = OnePassLayout::Lay(Points(c.words), c.options);
        EXPECT_FALSE(layout.complete) << c.what;
        EXPECT_EQ(layout.placements.size(), c.words.size() - c.left.size()) << c.what;
        for (const Placement& p : layout.placements)
            for (int left : c.left) EXPECT_NE(p.word, left) << c.what;
        EXPECT_LE(layout.rows, c.options.maxRows) << c.what;
        EXPECT_LE(layout.cols, c.options.maxCols) << c.what;
    }
    const Layout none = OnePassLayout::Lay({}, {});
    EXPECT_FALSE(none.complete);
    EXPECT_TRUE(none.placements.empty());
}

TEST(OnePassLayout, ManyWordsStillFollowTheRules) {
    // More words than the pass tracks at once go through the greedy search.
    std::vector<std::string> words = {"STAR", "RATS", "ARTS", "TSAR", "STARE", "RATES", "TEARS", "ASTER", "TREAT", "START"};
    for (const char* w : {"SEAT", "EAST", "EATS", "TEAS", "SATE", "RATE", "TEAR", "TARE", "STAT", "TART", "TEAT", "TATS",
                          "ARE", "EAR", "ERA", "ART", "RAT", "TAR", "SAT", "TEA", "EAT", "ATE", "SEA", "TAT", "SET"})
        words.push_back(w);
    ASSERT_GT(words.size(), size_t(OnePassLayout::kMaxWords));
    ExpectPlacedSound(words, OnePassLayout::Lay(Points(words), {}), "STARTER");
}

// Every word set of the shipped levels of languages in five scripts, with their repeated
// letters, long words and crowded wheels: every layout follows the rules, and nearly all
// place every word.
TEST(OnePassLayout, ShippedWordSetsFollowTheRules) {
    const char* contentDir = std::getenv("LEXILINK_CONTENT_DIR");
    ASSERT_NE(contentDir, nullptr);
    for (const char* language : {"en", "de", "tr", "ru", "el", "lt"}) {
        const fs::path root = fs::path(contentDir) / "languages" / language / "levels";
        ASSERT_TRUE(fs::is_directory(root)) << root;
        int sets = 0, complete = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string error;
            const std::optional<LevelFile> level = LevelFile::Parse(text.str(), error);
            ASSERT_TRUE(level.has_value()) << entry.path() << ": " << error;
            std::vector<std::string> words;
            for (const LevelWord& w : level->words) words.push_back(w.word);
            const Layout layout = OnePassLayout::Lay(Points(words), {});
            ++sets;
            SCOPED_TRACE(level->id);
            if (layout.complete) {
                ++complete;
                ExpectSound(words, layout, level->letters);
            } else {
                ExpectPlacedSound(words, layout, level->letters);
            }
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_GT(sets, 1000) << language;
        EXPECT_GE(complete, sets * 99 / 100) << language;
    }
}
