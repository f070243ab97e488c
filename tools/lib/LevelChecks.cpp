/*
 * Checks a level in two stages and gathers the broken rules as messages instead of stopping at the
 * first. Check tests the wheel and each word on its own; a crossword that passes goes on to
 * CheckGrid, which paints the words onto a board of squares and reads the board back. Reading back
 * finds runs of letters that are no placed word, empty edges and groups of words that don't
 * connect. The stages must stay in this order, since the grid code relies on what the first stage
 * established.
 */
#include "LevelChecks.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "WordText.h"

namespace LexilinkTools {
namespace {

// A letter of 0 marks an empty square and -1 means no word in that direction. A square with both
// indices set is a crossing.
struct Square {
    char32_t letter = 0;
    int across = -1;  // index of the across word covering it
    int down = -1;
};

// Returns the root of i's group, where a root is its own parent. On the way each visited entry is
// pointed at its grandparent, which shortens later searches: with 3→2→1→0, looking up 3 links it
// to 1 and then reaches 0.
int Find(std::vector<int>& parent, int i) {
    while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
}

// words holds the letters of level.words at the same indices, and the two must stay parallel. An
// early return leaves metrics untouched.
void CheckGrid(const LevelFile& level, const std::vector<std::u32string>& words, std::vector<std::string>& problems,
               GridMetrics* metrics) {
    const int rows = level.rowCount, cols = level.colCount;
    // This comes before the allocation: a negative side would turn into a huge size, and a zero
    // side would leave no squares.
    if (rows < 1 || cols < 1 || rows > LevelChecks::kMaxSide || cols > LevelChecks::kMaxSide) {
        problems.push_back("board " + std::to_string(rows) + "x" + std::to_string(cols) + " is not within 1..12");
        return;
    }
    std::vector<Square> grid(size_t(rows * cols));
    bool placedAll = true;
    for (size_t i = 0; i < words.size(); ++i) {
        const LevelWord& w = level.words[i];
        const int n = int(words[i].size());
        // End positions are inclusive, so a five-letter across word starting at column 3 ends at
        // column 7 and needs at least 8 columns.
        const int endRow = w.vertical ? w.rowIndex + n - 1 : w.rowIndex;
        const int endCol = w.vertical ? w.colIndex : w.colIndex + n - 1;
        if (w.rowIndex < 0 || w.colIndex < 0 || endRow >= rows || endCol >= cols) {
            problems.push_back("\"" + w.word + "\" leaves the board");
            placedAll = false;
            // Skipping the word keeps the writes below inside the grid, while the remaining words
            // are still checked.
            continue;
        }
        for (int k : w.coinIndices)
            if (k < 0 || k >= n) problems.push_back("\"" + w.word + "\" has coin index " + std::to_string(k));
        for (int k = 0; k < n; ++k) {
            // Squares are stored row by row. On a board 5 wide, the second letter of a word
            // starting at row 2, column 3 is square 18 when vertical and 14 when across.
            Square& s = grid[size_t((w.rowIndex + (w.vertical ? k : 0)) * cols + w.colIndex + (w.vertical ? 0 : k))];
            if (s.letter != 0 && s.letter != words[i][size_t(k)])
                problems.push_back("\"" + w.word + "\" disagrees with a crossing word");
            s.letter = words[i][size_t(k)];
            int& owner = w.vertical ? s.down : s.across;
            // Crossing words own a square in different directions, so an owner already present in
            // the same direction means two words lie on top of each other.
            if (owner >= 0) problems.push_back("\"" + w.word + "\" overlaps \"" + level.words[size_t(owner)].word + "\"");
            owner = int(i);
        }
    }
    // With a word missing from the grid, the tests below would report faults that only follow from
    // the one already listed.
    if (!placedAll) return;

    // Every maximal run of two or more letters must be exactly one placed word, in each direction;
    // this rules out stray runs and words hidden inside others.
    std::vector<int> runsMatched(words.size(), 0);
    for (int pass = 0; pass < 2; ++pass) {
        const bool down = pass == 1;
        const int lines = down ? cols : rows, length = down ? rows : cols;
        for (int line = 0; line < lines; ++line) {
            // There is no step in the loop header because the body moves past either one empty
            // square or a whole run.
            for (int at = 0; at < length;) {
                auto square = [&](int p) -> const Square& {
                    return grid[size_t(down ? p * cols + line : line * cols + p)];
                };
                if (square(at).letter == 0) {
                    ++at;
                    continue;
                }
                int end = at;
                while (end + 1 < length && square(end + 1).letter != 0) ++end;
                const int runLength = end - at + 1;
                if (runLength >= 2) {
                    // The owner of the run's first square must also start there and have the run's
                    // length. Two three-letter words placed end to end make a run of six, so the
                    // first one fails the length test and the run is reported.
                    const int owner = down ? square(at).down : square(at).across;
                    const bool exact = owner >= 0 && int(words[size_t(owner)].size()) == runLength &&
                                       (down ? level.words[size_t(owner)].rowIndex : level.words[size_t(owner)].colIndex) == at;
                    if (exact) {
                        ++runsMatched[size_t(owner)];
                    } else {
                        problems.push_back(std::string(down ? "down" : "across") + " run at " + std::to_string(down ? at : line) +
                                           "," + std::to_string(down ? line : at) + " is not a placed word");
                    }
                }
                at = end + 1;
            }
        }
    }
    for (size_t i = 0; i < words.size(); ++i)
        if (runsMatched[i] != 1 && words[i].size() >= 2)
            problems.push_back("\"" + level.words[i].word + "\" is not a word of its own on the board");

    std::vector<int> parent(words.size());
    std::iota(parent.begin(), parent.end(), 0);
    int letterSquares = 0, crossings = 0;
    bool firstRow = false, lastRow = false, firstCol = false, lastCol = false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const Square& s = grid[size_t(r * cols + c)];
            if (s.letter == 0) continue;
            ++letterSquares;
            firstRow |= r == 0, lastRow |= r == rows - 1, firstCol |= c == 0, lastCol |= c == cols - 1;
            if (s.across >= 0 && s.down >= 0) {
                ++crossings;
                // Only a shared square joins two words; words that merely touch stay in separate
                // groups.
                parent[size_t(Find(parent, s.across))] = Find(parent, s.down);
            }
        }
    }
    // The board must be the tight box around its words, so each of the four edges needs at least
    // one letter.
    if (!(firstRow && lastRow && firstCol && lastCol)) problems.push_back("board has an empty edge row or column");
    // Each connected group has one root, so the number of distinct roots is the number of pieces.
    std::set<int> pieces;
    for (size_t i = 0; i < words.size(); ++i) pieces.insert(Find(parent, int(i)));
    if (pieces.size() > 1) problems.push_back("words form " + std::to_string(pieces.size()) + " separate pieces");
    if (metrics) *metrics = {int(words.size()), letterSquares, rows * cols, crossings};
}

}  // namespace

// Counts the wheel's letters and takes one away for each letter of the word. With wheel ABA, the
// word ABBA fails at its second B, when that count reaches -1. A letter not on the wheel starts at
// 0 and fails at once; an empty word passes.
bool LevelChecks::Spellable(const std::u32string& word, const std::u32string& wheel) {
    std::map<char32_t, int> counts;
    for (char32_t c : wheel) ++counts[c];
    for (char32_t c : word)
        if (--counts[c] < 0) return false;
    return true;
}

std::vector<std::string> LevelChecks::Check(const LevelFile& level, const std::unordered_set<std::string>* accepted,
                                            GridMetrics* metrics) {
    std::vector<std::string> problems;
    if (level.id.empty()) problems.push_back("empty id");
    const std::u32string wheel = WordText::ToCodePoints(level.letters);
    if (wheel.size() < 2) problems.push_back("wheel has fewer than two letters");
    if (level.words.empty()) problems.push_back("no words");

    std::vector<std::u32string> words;
    std::set<std::string> seen;
    for (const LevelWord& w : level.words) {
        words.push_back(WordText::ToCodePoints(w.word));
        if (words.back().size() < 2) problems.push_back("word \"" + w.word + "\" is too short");
        if (!seen.insert(w.word).second) problems.push_back("word \"" + w.word + "\" appears twice");
        if (!Spellable(words.back(), wheel)) problems.push_back("\"" + w.word + "\" cannot be spelled from the wheel");
        if (accepted && !accepted->count(w.word)) problems.push_back("\"" + w.word + "\" is not in the word file");
        if (level.type == LevelFile::kList && !w.coinIndices.empty())
            problems.push_back("list word \"" + w.word + "\" has coin squares");
    }
    // Running only without earlier problems guarantees that each word has two or more letters, so
    // no placement is computed for an empty one.
    if (level.type == LevelFile::kGrid && problems.empty()) CheckGrid(level, words, problems, metrics);
    return problems;
}

}  // namespace LexilinkTools
