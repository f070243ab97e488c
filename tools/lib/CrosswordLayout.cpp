/*
 * Packs words into a crossword grid by greedy placement, repeated over several randomised tries.
 * Lay filters and sorts the words, then calls LayOnce for each try; LayOnce fills a fresh Board by
 * asking BestMove for the next word and handing the answer to Place until nothing fits. Lay keeps
 * the best result and marks the words that were left out, which steers later tries. One random
 * generator runs through all tries, so the same words and options give the same layout.
 */
#include "CrosswordLayout.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "SplitMix64.h"

namespace LexilinkTools {
namespace {

constexpr int kSide = 40;  // working board; the first word starts in the middle
constexpr int kOrigin = 14;
constexpr uint8_t kAcross = 1;
constexpr uint8_t kDown = 2;

struct Candidate {
    int word = -1;
    int row = 0;
    int col = 0;
    bool down = false;
    double score = -1e18;
};

// Squares are indexed by row * kSide + col, and a zero letter means an empty square. The words and
// options are held by reference and must outlive the board.
class Board {
public:
    Board(const std::vector<std::u32string>& words, const LayoutOptions& options) : words_(words), options_(options) {
        letters_.fill(0);
        dirs_.fill(0);
    }

    // Writes the word without checking any rule, so the position must come from Consider or be the
    // first word on an empty board. A square that already has a letter counts as a crossing.
    void Place(int word, int row, int col, bool down) {
        const std::u32string& w = words_[size_t(word)];
        const int step = down ? kSide : 1;
        const uint8_t dir = down ? kDown : kAcross;
        int at = row * kSide + col;
        for (size_t k = 0; k < w.size(); ++k, at += step) {
            if (letters_[size_t(at)] == 0) {
                letters_[size_t(at)] = w[k];
                filled_.push_back(at);
                ++letterSquares_;
            } else {
                ++crossings_;
            }
            dirs_[size_t(at)] |= dir;
        }
        const int endRow = down ? row + int(w.size()) - 1 : row;
        const int endCol = down ? col : col + int(w.size()) - 1;
        if (placed_.empty()) {
            minRow_ = row, maxRow_ = endRow, minCol_ = col, maxCol_ = endCol;
        } else {
            minRow_ = std::min(minRow_, row), maxRow_ = std::max(maxRow_, endRow);
            minCol_ = std::min(minCol_, col), maxCol_ = std::max(maxCol_, endCol);
        }
        placed_.push_back({word, row, col, down});
    }

    // Scores placing word so that its letter k lies on square at, running the other way
    // from the word already there; leaves best unchanged when the placement breaks a rule.
    void Consider(int word, int k, int at, SplitMix64& rng, double jitter, Candidate& best, int& count) const {
        const std::u32string& w = words_[size_t(word)];
        const uint8_t there = dirs_[size_t(at)];
        // A square used in both directions has no free direction left.
        if (there == (kAcross | kDown)) return;
        const bool down = (there & kAcross) != 0;
        const int step = down ? kSide : 1;
        const int side = down ? 1 : kSide;
        const int n = int(w.size());
        // Steps back from the shared letter to the word's start: a down word with k = 2 on row 14,
        // column 16 (square 576) starts at 576 - 80 = 496, which is row 12, column 16.
        const int start = at - k * step;
        const int row = start / kSide;
        const int col = start % kSide;
        const int endRow = down ? row + n - 1 : row;
        const int endCol = down ? col : col + n - 1;
        // The empty border this keeps makes the neighbour lookups below stay inside the arrays. It
        // also rejects an across start that wrapped into the row above, because its end column
        // then passes the edge.
        if (row < 1 || col < 1 || endRow >= kSide - 1 || endCol >= kSide - 1) return;

        const int newMinRow = std::min(minRow_, row), newMaxRow = std::max(maxRow_, endRow);
        const int newMinCol = std::min(minCol_, col), newMaxCol = std::max(maxCol_, endCol);
        const int rows = newMaxRow - newMinRow + 1, cols = newMaxCol - newMinCol + 1;
        if (rows > options_.maxRows || cols > options_.maxCols) return;

        // A letter just before or after would lengthen the word into a different run.
        if (letters_[size_t(start - step)] != 0 || letters_[size_t(start + n * step)] != 0) return;
        const uint8_t dir = down ? kDown : kAcross;
        int crossings = 0;
        int cell = start;
        for (int i = 0; i < n; ++i, cell += step) {
            const char32_t letter = letters_[size_t(cell)];
            if (letter != 0) {
                // A square may be shared only with the same letter and with a word running the
                // other way.
                if (letter != w[size_t(i)] || (dirs_[size_t(cell)] & dir) != 0) return;
                ++crossings;
            } else if (letters_[size_t(cell - side)] != 0 || letters_[size_t(cell + side)] != 0) {
                // A new letter beside an existing one would form a side run that was never placed
                // as a word.
                return;
            }
        }

        // For example, a 4-letter word crossing a lone 5-letter one grows the box from 5 to 20
        // squares and scores 20 - 15 + 1.5 - 1.5 = 5 before jitter.
        const int oldArea = (maxRow_ - minRow_ + 1) * (maxCol_ - minCol_ + 1);
        const int area = rows * cols;
        const int newSquares = n - crossings;
        // Crossings pay most; then a box that grows little for the letters it gains and stays square.
        double score = 20.0 * crossings - 1.0 * double(area - oldArea) + 0.5 * newSquares -
                       1.5 * double(std::abs(rows - cols));
        if (jitter > 0) score += jitter * rng.Unit();
        ++count;
        if (score > best.score) best = {word, row, col, down, score};
    }

    // Words that could not be placed in an earlier try get a head start while the board is open.
    Candidate BestMove(const std::vector<int>& open, const std::vector<uint8_t>& urgent, SplitMix64& rng,
                       double jitter) const {
        // A word with few places left goes first, before the others take them.
        constexpr int kScarce = 1;
        Candidate best, scarce;
        // Starting one above kScarce means that scarce is returned only when some word has a count
        // of exactly one; between such words the higher score wins. A word with no legal place is
        // skipped.
        int scarceCount = kScarce + 1;
        for (int word : open) {
            Candidate mine;
            int count = 0;
            const std::u32string& w = words_[size_t(word)];
            for (int at : filled_) {
                const char32_t letter = letters_[size_t(at)];
                for (size_t k = 0; k < w.size(); ++k)
                    if (w[k] == letter) Consider(word, int(k), at, rng, jitter, mine, count);
            }
            if (mine.word < 0) continue;
            // Added after the word's own best place is chosen, so it ranks words against each
            // other, not places; 40 is worth two crossings.
            if (urgent[size_t(word)]) mine.score += 40.0;
            if (count < scarceCount || (count == scarceCount && mine.score > scarce.score)) {
                scarce = mine;
                scarceCount = count;
            }
            if (mine.score > best.score) best = mine;
        }
        return scarceCount <= kScarce ? scarce : best;
    }

    Layout Result() const {
        Layout layout;
        layout.rows = placed_.empty() ? 0 : maxRow_ - minRow_ + 1;
        layout.cols = placed_.empty() ? 0 : maxCol_ - minCol_ + 1;
        layout.letterSquares = letterSquares_;
        layout.crossings = crossings_;
        // Shifts positions so that the top left corner of the box is row 0, column 0.
        for (Placement p : placed_) {
            p.row -= minRow_;
            p.col -= minCol_;
            layout.placements.push_back(p);
        }
        layout.complete = placed_.size() == words_.size();
        return layout;
    }

private:
    const std::vector<std::u32string>& words_;
    const LayoutOptions& options_;
    std::array<char32_t, kSide * kSide> letters_;
    std::array<uint8_t, kSide * kSide> dirs_;
    std::vector<int> filled_;
    std::vector<Placement> placed_;
    int letterSquares_ = 0;
    int crossings_ = 0;
    int minRow_ = 0, maxRow_ = 0, minCol_ = 0, maxCol_ = 0;
};

Layout LayOnce(const std::vector<std::u32string>& words, const std::vector<int>& usable,
               const std::vector<uint8_t>& urgent, const LayoutOptions& options, SplitMix64& rng, int attempt) {
    Board board(words, options);
    std::vector<int> open = usable;
    if (open.empty()) return board.Result();
    // The first try starts from the longest word across; later ones vary the first word and its direction.
    size_t first = 0;
    // The words arrive sorted longest first, so this picks among the three longest.
    if (attempt > 0 && open.size() > 1) first = size_t(rng.Next() % std::min<size_t>(3, open.size()));
    const int firstWord = open[first];
    open.erase(open.begin() + long(first));
    const bool firstDown = attempt > 0 && (rng.Next() & 1) != 0;
    const int len = int(words[size_t(firstWord)].size());
    // A first word too long for its direction ends the try with an empty layout.
    if ((firstDown ? options.maxRows : options.maxCols) < len) return board.Result();
    board.Place(firstWord, kOrigin, kOrigin, firstDown);

    const double jitter = attempt == 0 ? 0.0 : 2.5;
    while (!open.empty()) {
        Candidate move = board.BestMove(open, urgent, rng, jitter);
        if (move.word < 0) break;
        board.Place(move.word, move.row, move.col, move.down);
        open.erase(std::find(open.begin(), open.end(), move.word));
    }
    return board.Result();
}

}  // namespace

double CrosswordLayout::Quality(const Layout& layout) {
    if (layout.placements.empty()) return 0.0;
    const double perWord = double(layout.crossings) / double(layout.placements.size());
    // Density 0.5, 4 crossings over 5 words, no loop and a 7 by 9 box give 5 + 2.4 - 0.2 = 7.2.
    return layout.Density() * 10.0 + perWord * 3.0 + (layout.HasLoop() ? 1.0 : 0.0) -
           0.1 * std::abs(layout.rows - layout.cols);
}

Layout CrosswordLayout::Lay(const std::vector<std::u32string>& words, const LayoutOptions& options) {
    std::vector<int> usable;
    for (size_t i = 0; i < words.size(); ++i) {
        const int n = int(words[i].size());
        // A word longer than one side may still fit along the other. Words dropped here count as
        // unplaced, so such a set never gives a complete layout.
        if (n >= 2 && n <= std::max(options.maxRows, options.maxCols)) usable.push_back(int(i));
    }
    std::stable_sort(usable.begin(), usable.end(),
                     [&](int a, int b) { return words[size_t(a)].size() > words[size_t(b)].size(); });

    SplitMix64 rng{options.seed * 0x2545F4914F6CDD1Dull + 0x1234567ull};
    Layout best;
    bool haveBest = false;
    // Marks are never cleared, so a word left out once keeps its bonus in all later tries.
    std::vector<uint8_t> urgent(words.size(), 0);
    for (int attempt = 0; attempt < std::max(1, options.tries); ++attempt) {
        Layout layout = LayOnce(words, usable, urgent, options, rng, attempt);
        layout.complete = layout.placements.size() == words.size();
        if (!layout.complete) {
            std::vector<uint8_t> placed(words.size(), 0);
            for (const Placement& p : layout.placements) placed[size_t(p.word)] = 1;
            for (size_t i = 0; i < words.size(); ++i)
                if (!placed[i]) urgent[i] = 1;
        }
        // Complete layouts win first, then more placed words, then Quality; on a tie the earlier
        // try stays.
        const bool better = !haveBest || (layout.complete && !best.complete) ||
                            (layout.complete == best.complete &&
                             (layout.placements.size() > best.placements.size() ||
                              (layout.placements.size() == best.placements.size() &&
                               Quality(layout) > Quality(best))));
        if (better) {
            best = std::move(layout);
            haveBest = true;
        }
    }
    return best;
}

}  // namespace LexilinkTools
