#include "OnePassLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "SplitMix64.h"

namespace LexilinkTools {
namespace {

constexpr int kMaxBox = 12;
// The first word starts at (kOrigin, kOrigin); a box of at most 12 x 12 around it keeps
// every square and its neighbours inside the working board.
constexpr int kSide = 26;
constexpr int kOrigin = 12;
constexpr int kMaxSquares = kMaxBox * kMaxBox;
// A word's letter positions are also kept reversed, position i at bit kReversedTop - i.
constexpr int kReversedTop = 15;
// Only this many of the longest open words are tried at each step: long words laid early leave
// the short ones the most squares to cross, and a single word per step leaves the time for a
// wider beam, which buys more than a free choice of word does.
constexpr int kOpenWindow = 1;
// The across word of a ring lies at most this many rows from the first word: rings three rows
// apart gave the English sets no better layouts for a tenth more time.
constexpr int kMaxRingGap = 2;
// The beam keeps its full width for this many last words and one layout fewer before: the
// short words laid last decide the box, and a beam of four over the whole pass gained the English
// sets 0.002 of median density (0.471 against 0.469) for a tenth more work.
constexpr int kLateWords = 4;
// Rounds of placing the words the pass left out; a word placed may make room for another.
constexpr int kRefineSweeps = 3;
// How many words in a row may be lifted and laid again to make room for one left out.
constexpr int kMakeRoomDepth = 3;

// A square is one byte: the letter's code in the low bits, the directions of the words through it on top.
constexpr uint8_t kAcrossBit = 1u << 6;
constexpr uint8_t kDownBit = 1u << 7;
constexpr uint8_t kLetterMask = kAcrossBit - 1;

// Score weights, in half squares of box so that scores stay whole numbers: a crossing is worth
// twenty squares of box, each row or column by which the box is longer one way than the other
// costs one and a half, an open word with no place left costs thirty.
constexpr int kCrossWeight = 40;
constexpr int kAreaWeight = 2;
constexpr int kAspectWeight = 3;
constexpr int kStrandedWeight = 60;
// Rings are ranked by their score times this, less their letters: of rings with the same box, the
// one of shorter words leaves more letters to the words laid after it.
constexpr int kRingScale = 100;

struct Step {
    uint8_t word;
    bool down;
    uint16_t start;
};

struct State {
    std::array<uint8_t, kSide * kSide> cells;  // letter code, plus the directions of the words through it
    std::array<Step, OnePassLayout::kMaxWords> placed;
    // The same squares as bits, so a placement is checked a line at a time: occupied[0][row] has
    // a bit per column, occupied[1][col] one per row; covered[0] and covered[1] hold only the
    // squares of across and of down words.
    std::array<std::array<uint32_t, kSide>, 2> occupied;
    std::array<std::array<uint32_t, kSide>, 2> covered;
    int filledCount = 0;
    int placedCount = 0;
    int crossings = 0;
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    uint32_t open = 0;
    uint64_t hash = 0;

    // An empty board; what lies past the counts is never read.
    void Clear() {
        cells.fill(0);
        occupied = {};
        covered = {};
        filledCount = placedCount = crossings = 0;
        minRow = maxRow = minCol = maxCol = 0;
        open = 0;
        hash = 0;
    }
};

struct Move {
    int parent = 0;
    int word = 0;
    int start = 0;
    bool down = false;
    int crossings = 0;
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    uint64_t hash = 0;
    int value = 0;
};

// Layouts, partial or whole, are ranked by their crossings and their box.
int Value(int crossings, int rows, int cols) {
    return kCrossWeight * crossings - kAreaWeight * rows * cols - kAspectWeight * std::abs(rows - cols);
}

// Bit p set where any of bits p..p+n-1 of bits is: the starts of n squares that take one of them.
inline uint32_t SmearDown(uint32_t bits, int n) {
    const uint32_t two = bits | (bits >> 1), four = two | (two >> 2), eight = four | (four >> 4);
    const int reach = n >= 8 ? 8 : n >= 4 ? 4 : 2;
    const uint32_t part = n >= 8 ? eight : n >= 4 ? four : two;
    return part | (part >> (n - reach));
}

// Counted without the processor's instruction, which the build does not assume.
inline int Popcount(uint32_t bits) {
    bits = bits - ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    return int((((bits + (bits >> 4)) & 0x0f0f0f0fu) * 0x01010101u) >> 24);
}

// A word as letter codes 1..63, in a fixed array so a search allocates nothing per set.
struct WordCode {
    std::array<uint8_t, kMaxBox> letters{};
    uint8_t length = 0;
    size_t size() const { return length; }
    uint8_t operator[](size_t i) const { return letters[i]; }
};

// The words a set can place, by their index in the set, longest first.
struct UsableWords {
    std::array<int, OnePassLayout::kMaxWords> index{};
    int count = 0;
};

class Search {
public:
    // Readies the search for one set; the buffers of earlier sets are reused.
    void Prepare(const std::vector<std::u32string>& words, const UsableWords& usable, const OnePassOptions& options) {
        wordCount_ = int(words.size());
        maxRows_ = std::min(options.maxRows, kMaxBox);
        maxCols_ = std::min(options.maxCols, kMaxBox);
        width_ = std::max(1, options.beamWidth);
        // Inside the search a word is known by its rank in usable, longest first, so the lowest
        // open bits are the longest open words.
        usable_ = usable.index;
        usableCount_ = usable.count;
        std::array<char32_t, OnePassLayout::kMaxLetters> letters{};
        letterCount_ = 0;
        for (int w = 0; w < usableCount_; ++w) {
            const std::u32string& word = words[size_t(usable.index[size_t(w)])];
            WordCode& code = codes_[size_t(w)];
            code.length = uint8_t(word.size());
            for (size_t i = 0; i < word.size(); ++i) {
                const char32_t ch = word[i];
                int letter = 0;
                while (letter < letterCount_ && letters[size_t(letter)] != ch) ++letter;
                if (letter == letterCount_) letters[size_t(letterCount_++)] = ch;
                code.letters[i] = uint8_t(letter + 1);
            }
        }
        // Only the codes in use are cleared: a set has a handful of letters, the tables room for 63.
        const size_t codesInUse = size_t(letterCount_) + 1;
        std::fill_n(letterWords_.begin(), codesInUse, 0u);
        for (int w = 0; w < usableCount_; ++w) {
            const WordCode& code = codes_[size_t(w)];
            std::fill_n(positions_[size_t(w)].begin(), codesInUse, uint16_t(0));
            std::fill_n(reversedPositions_[size_t(w)].begin(), codesInUse, uint16_t(0));
            for (size_t i = 0; i < code.size(); ++i) {
                positions_[size_t(w)][code[i]] |= uint16_t(1u << i);
                reversedPositions_[size_t(w)][code[i]] |= uint16_t(1u << (kReversedTop - int(i)));
                letterWords_[code[i]] |= 1u << w;
            }
        }
    }

    // One pass trying the window longest open words at each step, from the smallest rings when
    // rings is set, then the repair.
    Layout Run(int window, bool rings) {
        window_ = window;
        haveBest_ = false;
        bestPlaced_ = 0;
        bestScore_ = 0;
        if (usableCount_ == 0) return Layout{};
        // The longest word goes across first.
        const int first = 0;
        const int length = int(codes_[size_t(first)].size());
        const bool firstDown = length > maxCols_;
        if (length > (firstDown ? maxRows_ : maxCols_)) return Layout{};
        // The beams keep their states between sets: growing a vector of states clears each new
        // one, which cost as much as a step of the search.
        if (beam_.size() < size_t(width_)) {
            beam_.resize(size_t(width_));
            next_.resize(size_t(width_));
        }
        beamCount_ = 1;
        State& root = beam_[0];
        root.Clear();
        root.open = usableCount_ == 32 ? ~0u : (1u << usableCount_) - 1;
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
        if (rings && !firstDown && usableCount_ >= 4) SeedRings();

        while (beamCount_ > 0) {
            // Every kept layout lacks the same number of words; for the last one only the best
            // result counts.
            const int open = Popcount(beam_[0].open);
            kept_ = open == 1 ? 1 : open <= kLateWords ? width_ : EarlyWidth();
            top_.clear();
            for (int s = 0; s < beamCount_; ++s) Expand(s);
            if (top_.empty()) break;
            for (size_t i = 0; i < top_.size(); ++i) {
                next_[i] = beam_[size_t(top_[i].parent)];
                Apply(next_[i], top_[i]);
            }
            beam_.swap(next_);
            beamCount_ = int(top_.size());
            bool done = false;
            for (int s = 0; s < beamCount_; ++s) {
                const State& state = beam_[size_t(s)];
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
    // Before the last kLateWords words the beam keeps one layout fewer.
    int EarlyWidth() const { return std::max(1, width_ - 1); }

    static uint64_t StepHash(int word, int start, bool down) {
        return SplitMix64Hash((uint64_t(word) << 20) | (uint64_t(start) << 1) | (down ? 1u : 0u));
    }

    void Apply(State& state, const Move& move) const {
        const WordCode& code = codes_[size_t(move.word)];
        const int d = move.down ? 1 : 0;
        const uint8_t dir = move.down ? kDownBit : kAcrossBit;
        // The word's own line and its first position along it.
        const int line = move.down ? move.start % kSide : move.start / kSide;
        const int first = move.down ? move.start / kSide : move.start % kSide;
        const int stride = move.down ? kSide : 1;
        uint32_t& own = state.occupied[size_t(d)][size_t(line)];
        for (int i = 0, at = move.start; i < int(code.size()); ++i, at += stride) {
            uint8_t& cell = state.cells[size_t(at)];
            if (cell == 0) {
                cell = code[size_t(i)];
                ++state.filledCount;
                own |= 1u << (first + i);
                state.occupied[size_t(1 - d)][size_t(first + i)] |= 1u << line;
            }
            cell |= dir;
        }
        state.covered[size_t(d)][size_t(line)] |= ((1u << code.size()) - 1) << first;
        state.crossings += move.crossings;
        state.minRow = move.minRow, state.maxRow = move.maxRow, state.minCol = move.minCol, state.maxCol = move.maxCol;
        state.open &= ~(1u << move.word);
        state.hash ^= move.hash;
        state.placed[size_t(state.placedCount++)] = {uint8_t(move.word), move.down, uint16_t(move.start)};
    }

    // A move of word from start onto state, with its box and hash.
    Move MoveOnto(const State& state, int word, int start, bool down, int crossings) const {
        const int n = int(codes_[size_t(word)].size());
        const int row = start / kSide, col = start % kSide;
        Move move;
        move.word = word;
        move.start = start;
        move.down = down;
        move.crossings = crossings;
        move.minRow = std::min(state.minRow, row);
        move.maxRow = std::max(state.maxRow, down ? row + n - 1 : row);
        move.minCol = std::min(state.minCol, col);
        move.maxCol = std::max(state.maxCol, down ? col : col + n - 1);
        move.hash = StepHash(word, start, down);
        return move;
    }

    // A ring of four words: two down words through the first word, joined by a third across
    // word two rows away. Laid first, it gives the layout its loop before the short words fill
    // the room a loop needs; the beam starts from the smallest rings found.
    void SeedRings() {
        struct Crosser {
            int word, pos, at;  // word's letter pos lies on letter at of the first word
        };
        struct Ring {
            Crosser left, right;
            int across, acrossPos, gap;
            int value;
        };
        const State& root = beam_[0];
        const WordCode& first = codes_[0];
        const int firstLength = int(first.size());
        const int letters = letterCount_ + 1;
        // By row from the first word (gap + kMaxRingGap), column and letter: the words that cross
        // the first word on that column and have that letter on that row; and by row and letter
        // the columns where some word does.
        legWords_.assign(size_t((2 * kMaxRingGap + 1) * kMaxBox * letters), 0);
        legColumns_.assign(size_t((2 * kMaxRingGap + 1) * letters), 0);
        for (int at = 0; at < firstLength; ++at) {
            const uint8_t letter = first[size_t(at)];
            for (uint32_t words = letterWords_[letter] & ~1u; words != 0; words &= words - 1) {
                const int w = std::countr_zero(words);
                const WordCode& code = codes_[size_t(w)];
                for (uint32_t ks = positions_[size_t(w)][letter]; ks != 0; ks &= ks - 1) {
                    const int pos = std::countr_zero(ks);
                    for (int gap = -kMaxRingGap; gap <= kMaxRingGap; ++gap) {
                        if (std::abs(gap) < 2 || pos + gap < 0 || pos + gap >= int(code.size())) continue;
                        const uint8_t leg = code[size_t(pos + gap)];
                        legWords_[size_t(((gap + kMaxRingGap) * kMaxBox + at) * letters + leg)] |= 1u << w;
                        legColumns_[size_t((gap + kMaxRingGap) * letters + leg)] |= uint16_t(1u << at);
                    }
                }
            }
        }
        // Where word crosses the first word on column at with letter leg gap rows away.
        const auto crossing = [&](int word, int at, int gap, uint8_t leg) {
            const uint32_t here = positions_[size_t(word)][first[size_t(at)]];
            const uint32_t there = positions_[size_t(word)][leg];
            return Crosser{word, std::countr_zero(gap > 0 ? here & (there >> gap) : here & (there << -gap)), at};
        };
        std::array<Ring, 8> rings;
        int ringCount = 0;
        const int keep = std::min(EarlyWidth(), int(rings.size()));
        // Nothing beats the worst ring kept once the box cannot be smaller than rows by cols.
        const auto hopeless = [&](int rows, int cols) {
            return ringCount == keep && Value(4, rows, cols) * kRingScale <= rings[size_t(keep - 1)].value;
        };
        // The across word's letters k and k + dx on two such columns dx apart close a ring.
        for (int gap = -kMaxRingGap; gap <= kMaxRingGap; ++gap) {
            if (std::abs(gap) < 2) continue;
            const uint16_t* columnsOf = &legColumns_[size_t((gap + kMaxRingGap) * letters)];
            const uint32_t* wordsOn = &legWords_[size_t((gap + kMaxRingGap) * kMaxBox * letters)];
            for (int w = 1; w < usableCount_; ++w) {
                const WordCode& across = codes_[size_t(w)];
                const int n = int(across.size());
                const uint32_t others = ~(1u | (1u << w));
                for (int k = 0; k + 2 < n; ++k) {
                    const uint8_t x = across[size_t(k)];
                    if (columnsOf[x] == 0) continue;
                    for (int dx = 2; k + dx < n; ++dx) {
                        const uint8_t y = across[size_t(k + dx)];
                        for (uint32_t columns = columnsOf[x] & (uint32_t(columnsOf[y]) >> dx); columns != 0; columns &= columns - 1) {
                            const int at = std::countr_zero(columns);
                            const int cols = std::max(firstLength - 1, at - k + n - 1) - std::min(0, at - k) + 1;
                            if (cols > maxCols_ || hopeless(std::abs(gap) + 1, cols)) continue;
                            const uint32_t lefts = wordsOn[size_t(at * letters + x)] & others;
                            const uint32_t rights = wordsOn[size_t((at + dx) * letters + y)] & others;
                            for (uint32_t l = lefts; l != 0; l &= l - 1) {
                                const Crosser left = crossing(std::countr_zero(l), at, gap, x);
                                const int leftLength = int(codes_[size_t(left.word)].size());
                                const int leftTop = std::min({0, gap, -left.pos});
                                const int leftBottom = std::max({0, gap, leftLength - 1 - left.pos});
                                if (hopeless(leftBottom - leftTop + 1, cols)) continue;
                                for (uint32_t r = rights & ~(1u << left.word); r != 0; r &= r - 1) {
                                    const Crosser right = crossing(std::countr_zero(r), at + dx, gap, y);
                                    const int rightLength = int(codes_[size_t(right.word)].size());
                                    const int rows = std::max(leftBottom, rightLength - 1 - right.pos) - std::min(leftTop, -right.pos) + 1;
                                    if (rows > maxRows_) continue;
                                    const int value = Value(4, rows, cols) * kRingScale - (n + leftLength + rightLength);
                                    if (ringCount == keep && value <= rings[size_t(keep - 1)].value) continue;
                                    int slot = std::min(ringCount, keep - 1);
                                    while (slot > 0 && rings[size_t(slot - 1)].value < value) {
                                        rings[size_t(slot)] = rings[size_t(slot - 1)];
                                        --slot;
                                    }
                                    rings[size_t(slot)] = {left, right, w, k, gap, value};
                                    ringCount = std::min(ringCount + 1, keep);
                                }
                            }
                        }
                    }
                }
            }
        }
        if (ringCount == 0) return;
        for (int r = 0; r < ringCount; ++r) {
            const Ring& ring = rings[size_t(r)];
            State& state = next_[size_t(r)];
            state = root;
            const int top = kOrigin * kSide + kOrigin;
            for (const Crosser& c : {ring.left, ring.right}) Apply(state, MoveOnto(state, c.word, top - c.pos * kSide + c.at, true, 1));
            Apply(state, MoveOnto(state, ring.across, top + ring.gap * kSide + ring.left.at - ring.acrossPos, false, 2));
        }
        beam_.swap(next_);
        beamCount_ = ringCount;
    }

    // Every place on the board of state s for the words in tried, into the first moves_; counts_
    // gets the places per word and found_ their sum. With a single word tried only the moves
    // that would enter the kept ones are written.
    size_t Enumerate(int s, uint32_t tried) {
        const State& state = beam_[size_t(s)];
        size_t moveCount = 0;  // moves_ keeps its size between calls
        for (uint32_t words = tried; words != 0; words &= words - 1) counts_[size_t(std::countr_zero(words))] = 0;
        found_ = 0;
        const bool single = (tried & (tried - 1)) == 0;
        bar_ = single && int(top_.size()) == kept_ ? top_.back().value : std::numeric_limits<int>::min();
        for (uint32_t words = tried; words != 0; words &= words - 1) {
            const int word = std::countr_zero(words);
            EnumerateLines(state, s, word, false, moveCount);
            EnumerateLines(state, s, word, true, moveCount);
        }
        return moveCount;
    }

    // Calls visit(first, line, crossings) for every place of word running one way, found a line
    // at a time from the line's bit masks: each letter a new word may cross gives the starts
    // that put the same letter of the word on it and rules out the other starts over it, so
    // only the starts that fit every crossed letter are looked at.
    template <typename Visit>
    void ForEachPlace(const State& state, int word, bool down, Visit&& visit) const {
        const WordCode& code = codes_[size_t(word)];
        const int n = int(code.size());
        const int axisMax = down ? maxRows_ : maxCols_;
        const int low = down ? state.minRow : state.minCol, high = down ? state.maxRow : state.maxCol;
        const int firstStart = high - axisMax + 1, lastStart = low + axisMax - n;
        if (n > axisMax || lastStart < firstStart) return;
        const uint32_t range = ((2u << (lastStart - firstStart)) - 1) << firstStart;
        const uint32_t span = (1u << n) - 1;
        const int d = down ? 1 : 0;
        const int stride = down ? kSide : 1, lineStride = down ? 1 : kSide;
        const std::array<uint32_t, kSide>& lines = state.occupied[size_t(d)];
        const std::array<uint16_t, OnePassLayout::kMaxLetters + 1>& reversed = reversedPositions_[size_t(word)];
        const int lineLow = down ? state.minCol : state.minRow, lineHigh = down ? state.maxCol : state.maxRow;
        for (int line = lineLow; line <= lineHigh; ++line) {
            const uint32_t occupied = lines[size_t(line)];
            const uint32_t taken = state.covered[size_t(d)][size_t(line)];
            // Letters of words running the other way only: the squares a new word may cross.
            uint32_t crossable = occupied & ~taken;
            if (crossable == 0) continue;
            uint32_t matching = 0, clashing = 0;
            const uint8_t* cells = &state.cells[size_t(line * lineStride)];
            for (; crossable != 0; crossable &= crossable - 1) {
                const int pos = std::countr_zero(crossable);
                const uint8_t letter = cells[pos * stride] & kLetterMask;
                // Bit pos - k for every k where the word has this letter.
                const uint32_t fit = uint32_t((uint64_t(reversed[letter]) << pos) >> kReversedTop);
                const uint32_t over = uint32_t((uint64_t(span) << (pos + 33 - n)) >> 32);  // starts pos-n+1..pos
                matching |= fit;
                clashing |= over & ~fit;
            }
            uint32_t starts = matching & ~clashing & ~((occupied << 1) | (occupied >> n)) & range;
            if (starts == 0) continue;
            // A square of a word running the same way, or an empty one beside a letter.
            const uint32_t blocked = taken | ((lines[size_t(line - 1)] | lines[size_t(line + 1)]) & ~occupied);
            starts &= ~SmearDown(blocked, n);
            for (; starts != 0; starts &= starts - 1) {
                const int first = std::countr_zero(starts);
                visit(first, line, Popcount(occupied & (span << first)));
            }
        }
    }

    // The places of word running one way on the board of state s, into moves_ from moveCount on.
    void EnumerateLines(const State& state, int s, int word, bool down, size_t& moveCount) {
        const int n = int(codes_[size_t(word)].size());
        ForEachPlace(state, word, down, [&](int first, int line, int crossings) {
            ++found_;
            ++counts_[size_t(word)];
            const int row = down ? first : line, col = down ? line : first;
            const int minRow = std::min(state.minRow, row), maxRow = std::max(state.maxRow, down ? row + n - 1 : row);
            const int minCol = std::min(state.minCol, col), maxCol = std::max(state.maxCol, down ? col : col + n - 1);
            const int value = Value(state.crossings + crossings, maxRow - minRow + 1, maxCol - minCol + 1);
            if (value <= bar_) return;
            if (moveCount == moves_.size()) moves_.resize(moves_.size() * 2 + 64);
            Move& move = moves_[moveCount++];
            move.parent = s;
            move.word = word;
            move.start = row * kSide + col;
            move.down = down;
            move.crossings = crossings;
            move.minRow = minRow, move.maxRow = maxRow, move.minCol = minCol, move.maxCol = maxCol;
            move.value = value;
        });
    }

    void Expand(int s) {
        const State& state = beam_[size_t(s)];
        uint32_t tried = 0, rest = state.open;  // the lowest open bits are the longest words
        for (int i = 0; i < window_ && rest != 0; ++i, rest &= rest - 1) tried |= rest & (~rest + 1);
        size_t moveCount = Enumerate(s, tried);
        // When the words tried have no place, a shorter word may still cross.
        if (found_ == 0 && tried != state.open) {
            tried = state.open;
            moveCount = Enumerate(s, tried);
        }
        if (found_ == 0) {
            Offer(state);
            return;
        }
        // A word with a single place left takes it before other words cover it, and an open word
        // with no place now often finds none later: such layouts go last. Both only tell moves
        // of several words apart.
        bool scarce = false;
        int stranded = 0;
        if ((tried & (tried - 1)) != 0) {
            for (size_t m = 0; m < moveCount; ++m) scarce = scarce || counts_[size_t(moves_[m].word)] == 1;
            for (int w = 0; w < usableCount_; ++w) stranded += (tried & (1u << w)) != 0 && counts_[size_t(w)] == 0 ? 1 : 0;
        }
        for (size_t m = 0; m < moveCount; ++m) {
            Move& move = moves_[m];
            if (scarce && counts_[size_t(move.word)] != 1) continue;
            move.value -= kStrandedWeight * stranded;
            if (int(top_.size()) == kept_ && move.value <= top_.back().value) continue;
            move.hash = state.hash ^ StepHash(move.word, move.start, move.down);
            Keep(move);
        }
    }

    // Keeps the best kept_ moves over the whole beam, one per resulting layout.
    void Keep(const Move& move) {
        // A move no better than the last kept one cannot replace a copy of itself either.
        if (int(top_.size()) == kept_ && move.value <= top_.back().value) return;
        for (size_t i = 0; i < top_.size(); ++i) {
            if (top_[i].hash != move.hash) continue;
            if (move.value <= top_[i].value) return;
            top_.erase(top_.begin() + long(i));
            break;
        }
        if (int(top_.size()) == kept_ && move.value <= top_.back().value) return;
        auto at = std::upper_bound(top_.begin(), top_.end(), move.value,
                                   [](int value, const Move& m) { return value > m.value; });
        top_.insert(at, move);
        if (int(top_.size()) > kept_) top_.pop_back();
    }

    static int FinalScore(const State& state) {
        return Value(state.crossings, state.maxRow - state.minRow + 1, state.maxCol - state.minCol + 1);
    }

    void Offer(const State& state) {
        const int score = FinalScore(state);
        if (haveBest_ && (state.placedCount < bestPlaced_ || (state.placedCount == bestPlaced_ && score <= bestScore_)))
            return;
        haveBest_ = true;
        bestPlaced_ = state.placedCount;
        bestScore_ = score;
        bestState_ = state;
    }

    Layout ToLayout(const State& state) const {
        Layout layout;
        layout.placements.reserve(size_t(state.placedCount));
        layout.rows = state.maxRow - state.minRow + 1;
        layout.cols = state.maxCol - state.minCol + 1;
        layout.letterSquares = state.filledCount;
        layout.crossings = state.crossings;
        for (int i = 0; i < state.placedCount; ++i) {
            const Step& step = state.placed[size_t(i)];
            layout.placements.push_back(
                {usable_[step.word], step.start / kSide - state.minRow, step.start % kSide - state.minCol, step.down});
        }
        layout.complete = int(layout.placements.size()) == wordCount_;
        return layout;
    }

    // The word's squares that another word crosses, a bit per letter.
    uint32_t CrossedSquares(const State& state, const Step& step) const {
        const int n = int(codes_[step.word].size()), stride = step.down ? kSide : 1;
        uint32_t crossed = 0;
        for (int i = 0, at = step.start; i < n; ++i, at += stride)
            if ((state.cells[size_t(at)] & kAcrossBit) && (state.cells[size_t(at)] & kDownBit)) crossed |= 1u << i;
        return crossed;
    }

    // Takes placed word slot off the board; the slot stays in the placing order.
    void Lift(State& state, int slot) const {
        const Step step = state.placed[size_t(slot)];
        const int n = int(codes_[step.word].size()), stride = step.down ? kSide : 1;
        const uint8_t dir = step.down ? kDownBit : kAcrossBit;
        for (int i = 0, at = step.start; i < n; ++i, at += stride) {
            uint8_t& cell = state.cells[size_t(at)];
            const int row = at / kSide, col = at % kSide;
            if (step.down) state.covered[1][size_t(col)] &= ~(1u << row);
            else state.covered[0][size_t(row)] &= ~(1u << col);
            if ((cell & (kAcrossBit | kDownBit)) == (kAcrossBit | kDownBit)) {
                cell = uint8_t(cell & ~dir);
                --state.crossings;
            } else {
                cell = 0;
                --state.filledCount;
                state.occupied[0][size_t(row)] &= ~(1u << col);
                state.occupied[1][size_t(col)] &= ~(1u << row);
            }
        }
        uint32_t rows = 0, cols = 0;
        for (int i = 0; i < kSide; ++i) {
            rows |= state.occupied[1][size_t(i)];
            cols |= state.occupied[0][size_t(i)];
        }
        state.minRow = std::countr_zero(rows), state.maxRow = 31 - std::countl_zero(rows);
        state.minCol = std::countr_zero(cols), state.maxCol = 31 - std::countl_zero(cols);
        state.open |= 1u << step.word;
    }

    // The best place for word on the board as it stands: most crossings, then the smallest, squarest box.
    bool BestPlace(const State& state, int word, Move& best) const {
        bool found = false;
        int bestValue = 0;
        for (const bool down : {false, true}) {
            ForEachPlace(state, word, down, [&](int first, int line, int crossings) {
                const int row = down ? first : line, col = down ? line : first;
                const Move move = MoveOnto(state, word, row * kSide + col, down, crossings);
                const int value = Value(crossings, move.maxRow - move.minRow + 1, move.maxCol - move.minCol + 1);
                if (!found || value > bestValue) {
                    found = true;
                    bestValue = value;
                    best = move;
                }
            });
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
        const int row = state.minRow, start = row * kSide + std::countr_zero(state.occupied[0][size_t(row)]);
        stack[size_t(top++)] = uint16_t(start);
        seen[size_t(start)] = 1;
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

    // Lifts the word in slot when the rest stays one piece and within the rules; its crossings
    // go to lost. A word crossed on two neighbouring squares stays: without it the two words
    // that cross it would lie side by side.
    bool LiftIfLoose(const State& state, int slot, State& lifted, int& lost) const {
        const uint32_t crossed = CrossedSquares(state, state.placed[size_t(slot)]);
        lost = std::popcount(crossed);
        if (lost == 0 || (crossed & (crossed >> 1)) != 0) return false;
        lifted = state;
        Lift(lifted, slot);
        return lost == 1 || Connected(lifted);
    }

    // Places word by lifting another placed word and laying that one again elsewhere, making
    // room for it the same way when depth allows. Only sets the pass left incomplete get here.
    bool MakeRoom(State& state, int word, int depth) const {
        State lifted;
        for (int slot = 0; slot < state.placedCount; ++slot) {
            int lost = 0;
            if (!LiftIfLoose(state, slot, lifted, lost)) continue;
            const int other = state.placed[size_t(slot)].word;
            Move move, again;
            if (!BestPlace(lifted, word, move)) continue;
            PlaceInSlot(lifted, move, slot);
            if (BestPlace(lifted, other, again)) {
                Apply(lifted, again);
            } else if (depth <= 1 || !MakeRoom(lifted, other, depth - 1)) {
                continue;
            }
            state = lifted;
            return true;
        }
        return false;
    }

    // Places the words the pass left out, lifting and relaying others where that makes room.
    void Refine(State& state) const {
        for (int sweep = 0; sweep < kRefineSweeps && state.open != 0; ++sweep) {
            bool moved = false;
            for (int w = 0; w < usableCount_; ++w) {
                if ((state.open & (1u << w)) == 0) continue;
                Move move;
                if (BestPlace(state, w, move)) {
                    Apply(state, move);
                    moved = true;
                } else if (MakeRoom(state, w, kMakeRoomDepth)) {
                    moved = true;
                }
            }
            if (!moved) break;
        }
    }

    int wordCount_ = 0;
    int maxRows_ = kMaxBox, maxCols_ = kMaxBox;
    int width_ = 1;
    int kept_ = 1;  // moves kept at this step
    int window_ = kOpenWindow;
    std::array<int, OnePassLayout::kMaxWords> usable_{};  // by rank: the word's index in the set
    int usableCount_ = 0;
    std::array<WordCode, OnePassLayout::kMaxWords> codes_;
    int letterCount_ = 0;
    // By word and letter: the positions of the letter in the word, a bit each.
    std::array<std::array<uint16_t, OnePassLayout::kMaxLetters + 1>, OnePassLayout::kMaxWords> positions_{};
    // The same with bit kReversedTop - i for position i, so that a shift by a square's position
    // gives the starts that put the letter on it.
    std::array<std::array<uint16_t, OnePassLayout::kMaxLetters + 1>, OnePassLayout::kMaxWords> reversedPositions_{};
    std::array<uint32_t, OnePassLayout::kMaxLetters + 1> letterWords_{};  // by letter: the words that have it
    std::vector<uint32_t> legWords_;  // SeedRings' tables, kept to save their allocation
    std::vector<uint16_t> legColumns_;

    std::vector<State> beam_;  // the first beamCount_ are the beam
    std::vector<State> next_;
    int beamCount_ = 0;
    std::vector<Move> moves_;
    std::array<int, OnePassLayout::kMaxWords> counts_{};
    int found_ = 0;
    int bar_ = 0;
    std::vector<Move> top_;
    State bestState_;
    bool haveBest_ = false;
    int bestPlaced_ = 0;
    int bestScore_ = 0;
};

}  // namespace

Layout OnePassLayout::Lay(const std::vector<std::u32string>& words, const OnePassOptions& options) {
    // Counted without allocating: the whole layout of a set takes a few microseconds.
    std::array<char32_t, kMaxLetters + 1> letters;
    int letterCount = 0;
    for (const std::u32string& word : words) {
        for (const char32_t ch : word) {
            if (std::find(letters.begin(), letters.begin() + letterCount, ch) != letters.begin() + letterCount) continue;
            if (letterCount > kMaxLetters) break;
            letters[size_t(letterCount++)] = ch;
        }
    }
    if (int(words.size()) > kMaxWords || letterCount > kMaxLetters) {
        LayoutOptions greedy;
        greedy.maxRows = std::min(options.maxRows, kMaxBox);
        greedy.maxCols = std::min(options.maxCols, kMaxBox);
        greedy.tries = 1;
        return CrosswordLayout::Lay(words, greedy);
    }
    const int longest = std::min(std::max(options.maxRows, options.maxCols), kMaxBox);
    // Longest first, in the set's order among words of one length.
    UsableWords usable;
    for (size_t i = 0; i < words.size(); ++i) {
        const size_t n = words[i].size();
        if (n < 2 || n > size_t(longest)) continue;
        int at = usable.count++;
        for (; at > 0 && words[size_t(usable.index[size_t(at - 1)])].size() < n; --at) usable.index[size_t(at)] = usable.index[size_t(at - 1)];
        usable.index[size_t(at)] = int(i);
    }
    thread_local Search search;
    search.Prepare(words, usable, options);
    Layout layout = search.Run(kOpenWindow, true);
    // Tried a word at a time the pass now and then strands a word that a free choice of word
    // places, and a ring laid first may take the room a word needed: only those sets pay for
    // the passes that try each way.
    const std::array<std::pair<int, bool>, 3> fallbacks = {{{kMaxWords, true}, {kOpenWindow, false}, {kMaxWords, false}}};
    for (const auto& [window, rings] : fallbacks) {
        if (int(layout.placements.size()) == usable.count) break;
        Layout other = search.Run(window, rings);
        if (other.placements.size() > layout.placements.size()) layout = std::move(other);
    }
    layout.complete = layout.placements.size() == words.size() && !words.empty();
    return layout;
}

}  // namespace LexilinkTools
