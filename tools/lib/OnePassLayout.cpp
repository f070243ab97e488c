#include "OnePassLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace LexilinkTools {
namespace {

constexpr int kMaxBox = 12;
// The first word lies across from (kOrigin, kOrigin); a box of at most 12 x 12 around it keeps
// every square and its neighbours inside the working board.
constexpr int kSide = 26;
constexpr int kOrigin = 12;
constexpr int kMaxSquares = kMaxBox * kMaxBox;
// Two parallel letters at most this many squares apart can still be joined by a later word.
constexpr int kMaxGap = 4;
// Rounds of moving loose words after the pass; each round is linear in the placed words.
constexpr int kRefineSweeps = 3;

// A square is one byte: the letter's code in the low bits, the directions of the words through it on top.
constexpr uint8_t kAcrossBit = 1u << 6;
constexpr uint8_t kDownBit = 1u << 7;
constexpr uint8_t kLetterMask = kAcrossBit - 1;

// Score weights: a crossing is worth twenty squares of box; a joinable pair of parallel letters
// (a loop a later word may close) is worth three.
constexpr double kCrossWeight = 20.0;
constexpr double kAreaWeight = 1.0;
constexpr double kAspectWeight = 1.5;
constexpr double kPotentialWeight = 3.0;

struct Step {
    uint8_t word;
    bool down;
    uint16_t start;
};

struct State {
    std::array<uint8_t, kSide * kSide> cells;  // letter code, plus the directions of the words through it
    std::array<uint16_t, kMaxSquares> filled;
    std::array<Step, OnePassLayout::kMaxWords> placed;
    int filledCount = 0;
    int placedCount = 0;
    int crossings = 0;
    int potential = 0;  // joinable pairs of parallel letters made so far
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    uint32_t open = 0;
    uint64_t hash = 0;
};

struct Move {
    int parent = 0;
    int word = 0;
    int start = 0;
    bool down = false;
    int crossings = 0;
    int potential = 0;
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    uint64_t hash = 0;
    double value = 0;
};

uint64_t Mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Partial layouts are ranked by what they already are and by the loops they leave room for.
double Value(int crossings, int potential, int rows, int cols) {
    return kCrossWeight * crossings - kAreaWeight * rows * cols - kAspectWeight * std::abs(rows - cols) + kPotentialWeight * potential;
}

class Search {
public:
    Search(const std::vector<std::u32string>& words, const std::vector<int>& usable, const OnePassOptions& options)
        : words_(words), maxRows_(std::min(options.maxRows, kMaxBox)), maxCols_(std::min(options.maxCols, kMaxBox)),
          width_(std::max(1, options.beamWidth)) {
        std::vector<char32_t> letters;
        codes_.resize(words.size());
        for (int w : usable) {
            for (char32_t ch : words[size_t(w)]) {
                auto found = std::find(letters.begin(), letters.end(), ch);
                if (found == letters.end()) {
                    letters.push_back(ch);
                    found = letters.end() - 1;
                }
                codes_[size_t(w)].push_back(uint8_t(found - letters.begin() + 1));
            }
        }
        letterCount_ = int(letters.size());
        occurrences_.resize(size_t(letterCount_) + 1);
        pairWords_.assign(size_t(kMaxGap - 1) * size_t(letterCount_) * size_t(letterCount_), 0);
        for (int w : usable) {
            const std::vector<uint8_t>& code = codes_[size_t(w)];
            for (size_t k = 0; k < code.size(); ++k) {
                occurrences_[code[k]].push_back({uint8_t(w), uint8_t(k)});
                for (int gap = 2; gap <= kMaxGap && k + size_t(gap) < code.size(); ++gap)
                    pairWords_[PairIndex(gap, code[k], code[k + size_t(gap)])] |= 1u << w;
            }
        }
        usable_ = usable;
    }

    Layout Run() {
        if (usable_.empty()) return Layout{};
        // The longest word goes across first; usable is sorted longest first.
        const int first = usable_.front();
        const int length = int(words_[size_t(first)].size());
        const bool firstDown = length > maxCols_;
        if (length > (firstDown ? maxRows_ : maxCols_)) return Layout{};
        beam_.resize(1);
        State& root = beam_[0];
        root.cells.fill(0);
        for (int w : usable_) root.open |= 1u << w;
        Move start;
        start.word = first;
        start.start = kOrigin * kSide + kOrigin;
        start.down = firstDown;
        start.minRow = start.minCol = kOrigin;
        start.maxRow = firstDown ? kOrigin + length - 1 : kOrigin;
        start.maxCol = firstDown ? kOrigin : kOrigin + length - 1;
        start.hash = StepHash(first, start.start, firstDown);
        root.minRow = start.minRow, root.maxRow = start.maxRow, root.minCol = start.minCol, root.maxCol = start.maxCol;
        Apply(root, start);

        std::vector<State> next;
        while (!beam_.empty()) {
            top_.clear();
            for (int s = 0; s < int(beam_.size()); ++s) Expand(s);
            if (top_.empty()) break;
            next.resize(top_.size());
            for (size_t i = 0; i < top_.size(); ++i) {
                next[i] = beam_[size_t(top_[i].parent)];
                Apply(next[i], top_[i]);
            }
            beam_.swap(next);
            bool done = false;
            for (const State& state : beam_) {
                if (state.open == 0) {
                    Offer(state);
                    done = true;
                }
            }
            if (done) break;
        }
        if (!haveBest_) return Layout{};
        Refine(bestState_);
        return ToLayout(bestState_);
    }

private:
    size_t PairIndex(int gap, uint8_t a, uint8_t b) const {
        return (size_t(gap - 2) * size_t(letterCount_) + size_t(a - 1)) * size_t(letterCount_) + size_t(b - 1);
    }

    static uint64_t StepHash(int word, int start, bool down) {
        return Mix((uint64_t(word) << 20) | (uint64_t(start) << 1) | (down ? 1u : 0u));
    }

    void Apply(State& state, const Move& move) const {
        const std::vector<uint8_t>& code = codes_[size_t(move.word)];
        const int step = move.down ? kSide : 1;
        const uint8_t dir = move.down ? kDownBit : kAcrossBit;
        int at = move.start;
        for (size_t i = 0; i < code.size(); ++i, at += step) {
            if (state.cells[size_t(at)] == 0) {
                state.cells[size_t(at)] = code[i];
                state.filled[size_t(state.filledCount++)] = uint16_t(at);
            }
            state.cells[size_t(at)] |= dir;
        }
        state.crossings += move.crossings;
        state.potential += move.potential;
        state.minRow = move.minRow, state.maxRow = move.maxRow, state.minCol = move.minCol, state.maxCol = move.maxCol;
        state.open &= ~(1u << move.word);
        state.hash ^= move.hash;
        state.placed[size_t(state.placedCount++)] = {uint8_t(move.word), move.down, uint16_t(move.start)};
    }

    // Letter k of word on square at, running the other way from the word already there.
    bool Consider(const State& state, int word, int k, int at, Move& move) const {
        const uint8_t there = state.cells[size_t(at)];
        const bool down = (there & kAcrossBit) != 0;
        const std::vector<uint8_t>& code = codes_[size_t(word)];
        const int n = int(code.size());
        const int atRow = at / kSide, atCol = at % kSide;
        const int row = down ? atRow - k : atRow;
        const int col = down ? atCol : atCol - k;
        const int endRow = down ? row + n - 1 : row;
        const int endCol = down ? col : col + n - 1;
        const int minRow = std::min(state.minRow, row), maxRow = std::max(state.maxRow, endRow);
        const int minCol = std::min(state.minCol, col), maxCol = std::max(state.maxCol, endCol);
        if (maxRow - minRow + 1 > maxRows_ || maxCol - minCol + 1 > maxCols_) return false;

        const int step = down ? kSide : 1;
        const int side = down ? 1 : kSide;
        const int start = row * kSide + col;
        if (state.cells[size_t(start - step)] != 0 || state.cells[size_t(start + n * step)] != 0) return false;
        const uint8_t dir = down ? kDownBit : kAcrossBit;
        int crossings = 0;
        int cell = start;
        for (int i = 0; i < n; ++i, cell += step) {
            const uint8_t v = state.cells[size_t(cell)];
            if (v != 0) {
                if ((v & kLetterMask) != code[size_t(i)] || (v & dir) != 0) return false;
                ++crossings;
            } else if (state.cells[size_t(cell - side)] != 0 || state.cells[size_t(cell + side)] != 0) {
                return false;
            }
        }

        // Open pairs: a new letter and a parallel one a few squares away with nothing between,
        // which a word still open could join, closing a loop.
        const uint32_t others = state.open & ~(1u << word);
        const uint8_t joinDir = down ? kAcrossBit : kDownBit;
        const int lo = down ? minCol : minRow, hi = down ? maxCol : maxRow;
        int potential = 0;
        cell = start;
        for (int i = 0; i < n; ++i, cell += step) {
            if (state.cells[size_t(cell)] != 0) continue;
            const int pos = down ? col : row;
            for (int sign = -1; sign <= 1; sign += 2) {
                for (int gap = 2; gap <= kMaxGap; ++gap) {
                    const int p = pos + sign * gap;
                    if (p < lo || p > hi) break;
                    const uint8_t v = state.cells[size_t(cell + sign * gap * side)];
                    if (v == 0) continue;
                    if ((v & joinDir) == 0) {
                        const uint8_t mine = code[size_t(i)], theirs = v & kLetterMask;
                        const uint32_t joiners = sign < 0 ? pairWords_[PairIndex(gap, theirs, mine)]
                                                          : pairWords_[PairIndex(gap, mine, theirs)];
                        if ((joiners & others) != 0) ++potential;
                    }
                    break;
                }
            }
        }

        move.word = word;
        move.start = start;
        move.down = down;
        move.crossings = crossings;
        move.potential = potential;
        move.minRow = minRow, move.maxRow = maxRow, move.minCol = minCol, move.maxCol = maxCol;
        move.value = Value(state.crossings + crossings, state.potential + potential, maxRow - minRow + 1,
                           maxCol - minCol + 1);
        return true;
    }

    void Expand(int s) {
        const State& state = beam_[size_t(s)];
        moves_.clear();
        counts_.fill(0);
        for (int f = 0; f < state.filledCount; ++f) {
            const int at = state.filled[size_t(f)];
            const uint8_t v = state.cells[size_t(at)];
            if ((v & kAcrossBit) != 0 && (v & kDownBit) != 0) continue;
            for (const auto& [word, k] : occurrences_[v & kLetterMask]) {
                if ((state.open & (1u << word)) == 0) continue;
                Move move;
                if (!Consider(state, word, k, at, move)) continue;
                move.parent = s;
                moves_.push_back(move);
                ++counts_[word];
            }
        }
        if (moves_.empty()) {
            Offer(state);
            return;
        }
        // A word with a single place left takes it before other words cover it.
        bool scarce = false;
        for (const Move& move : moves_) scarce = scarce || counts_[size_t(move.word)] == 1;
        for (Move& move : moves_) {
            if (scarce && counts_[size_t(move.word)] != 1) continue;
            move.hash = state.hash ^ StepHash(move.word, move.start, move.down);
            Keep(move);
        }
    }

    // Keeps the best width_ moves over the whole beam, one per resulting layout.
    void Keep(const Move& move) {
        for (size_t i = 0; i < top_.size(); ++i) {
            if (top_[i].hash != move.hash) continue;
            if (move.value <= top_[i].value) return;
            top_.erase(top_.begin() + long(i));
            break;
        }
        if (int(top_.size()) == width_ && move.value <= top_.back().value) return;
        auto at = std::upper_bound(top_.begin(), top_.end(), move.value,
                                   [](double value, const Move& m) { return value > m.value; });
        top_.insert(at, move);
        if (int(top_.size()) > width_) top_.pop_back();
    }

    static double FinalScore(const State& state) {
        const int rows = state.maxRow - state.minRow + 1, cols = state.maxCol - state.minCol + 1;
        return kCrossWeight * state.crossings - kAreaWeight * rows * cols - kAspectWeight * std::abs(rows - cols);
    }

    void Offer(const State& state) {
        const double score = FinalScore(state);
        if (haveBest_ && (state.placedCount < bestPlaced_ || (state.placedCount == bestPlaced_ && score <= bestScore_)))
            return;
        haveBest_ = true;
        bestPlaced_ = state.placedCount;
        bestScore_ = score;
        bestState_ = state;
    }

    Layout ToLayout(const State& state) const {
        Layout layout;
        layout.rows = state.maxRow - state.minRow + 1;
        layout.cols = state.maxCol - state.minCol + 1;
        layout.letterSquares = state.filledCount;
        layout.crossings = state.crossings;
        for (int i = 0; i < state.placedCount; ++i) {
            const Step& step = state.placed[size_t(i)];
            layout.placements.push_back(
                {step.word, step.start / kSide - state.minRow, step.start % kSide - state.minCol, step.down});
        }
        layout.complete = layout.placements.size() == words_.size();
        return layout;
    }

    int CrossingsOf(const State& state, const Step& step) const {
        const int n = int(codes_[step.word].size()), stride = step.down ? kSide : 1;
        int crossings = 0;
        for (int i = 0, at = step.start; i < n; ++i, at += stride)
            crossings += (state.cells[size_t(at)] & kAcrossBit) && (state.cells[size_t(at)] & kDownBit) ? 1 : 0;
        return crossings;
    }

    // Takes placed word slot off the board; the slot stays in the placing order.
    void Lift(State& state, int slot) const {
        const Step step = state.placed[size_t(slot)];
        const int n = int(codes_[step.word].size()), stride = step.down ? kSide : 1;
        const uint8_t dir = step.down ? kDownBit : kAcrossBit;
        for (int i = 0, at = step.start; i < n; ++i, at += stride) {
            uint8_t& cell = state.cells[size_t(at)];
            if ((cell & (kAcrossBit | kDownBit)) == (kAcrossBit | kDownBit)) {
                cell = uint8_t(cell & ~dir);
                --state.crossings;
            } else {
                cell = 0;
            }
        }
        bool first = true;
        for (int q = 0; q < state.placedCount; ++q) {
            if (q == slot) continue;
            const Step& other = state.placed[size_t(q)];
            const int row = other.start / kSide, col = other.start % kSide;
            const int m = int(codes_[other.word].size()) - 1;
            const int endRow = other.down ? row + m : row, endCol = other.down ? col : col + m;
            if (first) {
                state.minRow = row, state.maxRow = endRow, state.minCol = col, state.maxCol = endCol;
                first = false;
            } else {
                state.minRow = std::min(state.minRow, row), state.maxRow = std::max(state.maxRow, endRow);
                state.minCol = std::min(state.minCol, col), state.maxCol = std::max(state.maxCol, endCol);
            }
        }
        state.filledCount = 0;
        for (int r = state.minRow; r <= state.maxRow; ++r)
            for (int c = state.minCol; c <= state.maxCol; ++c)
                if (state.cells[size_t(r * kSide + c)] != 0) state.filled[size_t(state.filledCount++)] = uint16_t(r * kSide + c);
        state.open |= 1u << step.word;
    }

    // The best place for word on the board as it stands: most crossings, then the smallest, squarest box.
    bool BestPlace(const State& state, int word, Move& best) const {
        const std::vector<uint8_t>& code = codes_[size_t(word)];
        bool found = false;
        double bestValue = 0;
        for (int f = 0; f < state.filledCount; ++f) {
            const int at = state.filled[size_t(f)];
            const uint8_t v = state.cells[size_t(at)];
            if ((v & kAcrossBit) != 0 && (v & kDownBit) != 0) continue;
            for (size_t k = 0; k < code.size(); ++k) {
                if (code[k] != (v & kLetterMask)) continue;
                Move move;
                if (!Consider(state, word, int(k), at, move)) continue;
                const int rows = move.maxRow - move.minRow + 1, cols = move.maxCol - move.minCol + 1;
                const double value = kCrossWeight * move.crossings - kAreaWeight * rows * cols - kAspectWeight * std::abs(rows - cols);
                if (!found || value > bestValue) {
                    found = true;
                    bestValue = value;
                    best = move;
                }
            }
        }
        return found;
    }

    void PlaceInSlot(State& state, const Move& move, int slot) const {
        const int count = state.placedCount;
        state.placedCount = slot;
        Apply(state, move);
        state.placedCount = count;
    }

    // True when the letter squares form one piece: words only touch where they cross, so this
    // is the words' connectivity.
    static bool Connected(const State& state) {
        if (state.filledCount == 0) return true;
        std::array<uint8_t, kSide * kSide> seen{};
        std::array<uint16_t, kMaxSquares> stack;
        int top = 0, reached = 1;
        stack[size_t(top++)] = state.filled[0];
        seen[state.filled[0]] = 1;
        while (top > 0) {
            const int at = stack[size_t(--top)];
            for (const int next : {at - 1, at + 1, at - kSide, at + kSide}) {
                if (state.cells[size_t(next)] == 0 || seen[size_t(next)]) continue;
                seen[size_t(next)] = 1;
                stack[size_t(top++)] = uint16_t(next);
                ++reached;
            }
        }
        return reached == state.filledCount;
    }

    // Lifts the word in slot when the rest stays one piece; its crossings go to lost.
    bool LiftIfLoose(const State& state, int slot, State& lifted, int& lost) const {
        lost = CrossingsOf(state, state.placed[size_t(slot)]);
        if (lost == 0) return false;
        lifted = state;
        Lift(lifted, slot);
        return lost == 1 || Connected(lifted);
    }

    // Places word by lifting another placed word and laying that one again elsewhere.
    bool MakeRoom(State& state, int word) const {
        State lifted;
        for (int slot = 0; slot < state.placedCount; ++slot) {
            int lost = 0;
            if (!LiftIfLoose(state, slot, lifted, lost)) continue;
            const int other = state.placed[size_t(slot)].word;
            Move move, again;
            if (!BestPlace(lifted, word, move)) continue;
            PlaceInSlot(lifted, move, slot);
            if (!BestPlace(lifted, other, again)) continue;
            Apply(lifted, again);
            state = lifted;
            return true;
        }
        return false;
    }

    // Moves words that hang on a single crossing to places where they cross twice or shrink the
    // box, then places words the pass left out where the freed squares allow.
    void Refine(State& state) const {
        for (int sweep = 0; sweep < kRefineSweeps; ++sweep) {
            bool moved = false;
            State lifted;
            for (int slot = 0; slot < state.placedCount; ++slot) {
                int lost = 0;
                if (!LiftIfLoose(state, slot, lifted, lost)) continue;
                const int word = state.placed[size_t(slot)].word;
                const int oldArea = (state.maxRow - state.minRow + 1) * (state.maxCol - state.minCol + 1);
                Move move;
                if (!BestPlace(lifted, word, move)) continue;
                const int area = (move.maxRow - move.minRow + 1) * (move.maxCol - move.minCol + 1);
                if (move.crossings < lost || (move.crossings == lost && area >= oldArea)) continue;
                PlaceInSlot(lifted, move, slot);
                state = lifted;
                moved = true;
            }
            for (int w : usable_) {
                if ((state.open & (1u << w)) == 0) continue;
                Move move;
                if (BestPlace(state, w, move)) {
                    Apply(state, move);
                    moved = true;
                } else if (MakeRoom(state, w)) {
                    moved = true;
                }
            }
            if (!moved) break;
        }
    }

    const std::vector<std::u32string>& words_;
    const int maxRows_, maxCols_;
    const int width_;
    std::vector<int> usable_;
    std::vector<std::vector<uint8_t>> codes_;
    int letterCount_ = 0;
    std::vector<std::vector<std::pair<uint8_t, uint8_t>>> occurrences_;
    std::vector<uint32_t> pairWords_;  // by gap and letter pair: the words with those letters gap apart

    std::vector<State> beam_;
    std::vector<Move> moves_;
    std::array<int, OnePassLayout::kMaxWords> counts_{};
    std::vector<Move> top_;
    State bestState_;
    bool haveBest_ = false;
    int bestPlaced_ = 0;
    double bestScore_ = 0;
};

}  // namespace

Layout OnePassLayout::Lay(const std::vector<std::u32string>& words, const OnePassOptions& options) {
    std::vector<char32_t> letters;
    for (const std::u32string& word : words)
        for (char32_t ch : word)
            if (std::find(letters.begin(), letters.end(), ch) == letters.end()) letters.push_back(ch);
    if (int(words.size()) > kMaxWords || int(letters.size()) > kMaxLetters) {
        LayoutOptions greedy;
        greedy.maxRows = std::min(options.maxRows, kMaxBox);
        greedy.maxCols = std::min(options.maxCols, kMaxBox);
        greedy.tries = 1;
        return CrosswordLayout::Lay(words, greedy);
    }
    const int longest = std::min(std::max(options.maxRows, options.maxCols), kMaxBox);
    std::vector<int> usable;
    for (size_t i = 0; i < words.size(); ++i) {
        const int n = int(words[i].size());
        if (n >= 2 && n <= longest) usable.push_back(int(i));
    }
    std::stable_sort(usable.begin(), usable.end(),
                     [&](int a, int b) { return words[size_t(a)].size() > words[size_t(b)].size(); });
    Search search(words, usable, options);
    Layout layout = search.Run();
    layout.complete = layout.placements.size() == words.size() && !words.empty();
    return layout;
}

}  // namespace LexilinkTools
