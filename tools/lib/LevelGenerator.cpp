/*
 * Builds a language's main and daily levels from its word lists. Vocabulary gives each word an
 * index with the common ones first, and Generator sorts words of three to eight letters into pools
 * of possible wheels by length. For each level StepFor sets the difficulty, MakeLevel tries pools
 * in order of preference, TryBase picks the words and lays out the grid, and Write produces the
 * file. Main and daily levels share the pools and the set of used letter sets, so main levels,
 * made first, take the best wheels. Random choices come from seeds, never from the clock.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "CrosswordLayout.h"
#include "SplitMix64.h"
#include "WordText.h"

namespace LexilinkTools {
namespace {

// The limit follows from Word::mask, which has one bit for each distinct letter.
constexpr int kMaxAlphabet = 64;

// Folds the bytes into the hash one at a time, so their order matters, with overflow wrapping
// modulo 2^64. Reading them as unsigned char gives the same result whether or not plain char is
// signed.
uint64_t HashText(const std::string& text, uint64_t seed) {
    uint64_t h = 1469598103934665603ull ^ seed;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// mask and counts are indexed by the letter numbers Vocabulary hands out, so they only compare
// between words of the same Vocabulary. Anagrams have equal keys, and repeated letters stay in the
// key.
struct Word {
    std::string text;
    std::u32string letters;
    uint64_t mask = 0;
    std::array<uint8_t, kMaxAlphabet> counts{};
    std::u32string key;  // sorted letters: the letter set
    bool common = false;
    bool fullLength = false;  // may be a wheel's full-length word though not common
    int rank = 0;
};

// A wheel of this many letters or more must hold a level word that uses all of them.
constexpr size_t kFullLengthFrom = 7;

// Common words fill indices 0 to commonCount_ - 1 in input order, and the other accepted words
// follow. The rest of the generator refers to words by these indices, so words_ must not be
// changed or reordered after Build.
class Vocabulary {
public:
    bool Build(const GeneratorInput& input, std::string& error) {
        std::unordered_set<std::string> accepted(input.accepted.begin(), input.accepted.end());
        std::unordered_set<std::string> seen;
        for (const std::string& text : input.common) {
            // A common word that is not accepted is dropped without an error, and of duplicates
            // the first, more common one counts.
            if (!accepted.count(text) || !seen.insert(text).second) continue;
            if (!Add(text, true, error)) return false;
        }
        // This must be taken between the two loops, while words_ holds nothing but common words.
        commonCount_ = words_.size();
        for (const std::string& text : input.accepted) {
            if (seen.count(text)) continue;
            if (!Add(text, false, error)) return false;
            // Add appends the word, so the last element is the one just added.
            words_.back().fullLength = input.fullLengthWords.count(text) != 0;
        }
        return true;
    }

    const std::vector<Word>& Words() const { return words_; }
    size_t CommonCount() const { return commonCount_; }

    // Common words spellable from base's letters, most common first.
    std::vector<int> CommonWithin(const Word& base) const {
        std::vector<int> out;
        for (size_t i = 0; i < commonCount_; ++i) {
            const Word& w = words_[i];
            // Quick rejection before the letter counts: any bit set in the word but not in the
            // base is a letter the base lacks. A word with bits 1001 against a base with 0111
            // leaves 1000 and is skipped.
            if ((w.mask & ~base.mask) != 0 || w.letters.size() > base.letters.size()) continue;
            bool fits = true;
            // The mask can't see repeats, so a word with two As passes it against a base with one
            // A; the counts decide.
            for (char32_t c : w.letters) {
                const int idx = alphabet_.at(c);
                if (w.counts[size_t(idx)] > base.counts[size_t(idx)]) {
                    fits = false;
                    break;
                }
            }
            if (fits) out.push_back(int(i));
        }
        return out;
    }

private:
    bool Add(const std::string& text, bool common, std::string& error) {
        Word w;
        w.text = text;
        w.letters = WordText::ToCodePoints(text);
        for (char32_t c : w.letters) {
            auto it = alphabet_.find(c);
            if (it == alphabet_.end()) {
                // A 65th letter would need a shift by 64 bits, which is undefined for a 64-bit
                // mask, so the build stops with an error.
                if (alphabet_.size() >= kMaxAlphabet) {
                    error = "more than 64 distinct letters in the word file";
                    return false;
                }
                // Letters are numbered in order of first appearance, starting at 0.
                it = alphabet_.emplace(c, int(alphabet_.size())).first;
            }
            w.mask |= 1ull << it->second;
            ++w.counts[size_t(it->second)];
        }
        w.key = w.letters;
        std::sort(w.key.begin(), w.key.end());
        w.common = common;
        w.rank = int(words_.size());
        words_.push_back(std::move(w));
        return true;
    }

    std::vector<Word> words_;
    size_t commonCount_ = 0;
    std::unordered_map<char32_t, int> alphabet_;
};

// Wheels of one size: common words first (most common first), then other accepted words in a
// seeded order, each letter set used once across the language.
struct BasePool {
    // Both lists hold indices into Vocabulary::Words.
    std::vector<int> common;
    std::vector<int> other;
    size_t commonCursor = 0;  // every common wheel before it is used
    size_t otherCursor = 0;
};

// base is -1 until a choice is made. words holds vocabulary indices, but Placement::word in the
// layout indexes this list, so getting from a placement to its Word takes two steps. For list
// levels the layout stays empty.
struct Choice {
    int base = -1;
    std::vector<int> words;
    Layout layout;
};

// Input and output are held by reference and must outlive the object.
class Generator {
public:
    Generator(const GeneratorInput& input, GeneratorOutput& output) : input_(input), output_(output) {}

    bool Run(std::string& error) {
        if (!vocabulary_.Build(input_, error)) return false;
        const std::vector<Word>& words = vocabulary_.Words();
        for (size_t i = 0; i < words.size(); ++i) {
            const size_t n = words[i].letters.size();
            // The length is the pool index, so pools 0 to 2 stay empty. Two-letter words can't be
            // wheels but may still appear as level words.
            if (n >= 3 && n <= 8) (words[i].common ? pools_[n].common : pools_[n].other).push_back(int(i));
        }
        for (BasePool& pool : pools_) {
            // Each pool starts a fresh generator, so its order doesn't depend on the sizes of the
            // other pools. The common lists are left unshuffled to keep the most common words
            // first.
            SplitMix64 rng{input_.seed ^ 0xC0FFEEull};
            for (size_t i = pool.other.size(); i > 1; --i) std::swap(pool.other[i - 1], pool.other[rng.Next() % i]);
        }

        const Language& language = *input_.language;
        for (int number = 1; number <= input_.maxLevels; ++number) {
            LevelGenerator::Step step = LevelGenerator::StepFor(number, language);
            const bool list = LevelGenerator::IsListLevel(number);
            // The cap never falls below the minimum: the largest step asks for 12 words and needs
            // at least 8.
            if (list) step.words = std::min(step.words, 8);
            char id[32];
            std::snprintf(id, sizeof id, "%s-%04d", language.locale.c_str(), number);
            std::optional<LevelFile> level = MakeLevel(id, step, list, number);
            if (!level) {
                output_.notes.push_back("stopped at level " + std::to_string(number) + ": no " +
                                        std::to_string(step.letters) + "-letter wheel left with " +
                                        std::to_string(step.minWords) + " common words");
                // Running out of wheels ends the main levels without failing; the count against
                // minLevels below decides whether that is enough.
                break;
            }
            output_.main.push_back(std::move(*level));
        }
        if (int(output_.main.size()) < input_.minLevels) {
            error = "only " + std::to_string(output_.main.size()) + " main levels could be made";
            return false;
        }
        for (int day = 1; day <= input_.dailyLevels; ++day) {
            // The step values are letters, words wanted and fewest words accepted. Odd days get
            // six letters and even days seven.
            LevelGenerator::Step step = day % 2 == 1 ? LevelGenerator::Step{6, 6, 4} : LevelGenerator::Step{7, 8, 5};
            // Days 7, 17, 27 and so on are lists. They are all odd, so daily lists have six-letter
            // wheels.
            const bool list = day % 10 == 7;
            char id[32];
            std::snprintf(id, sizeof id, "%s-d-%03d", language.locale.c_str(), day);
            std::optional<LevelFile> level = MakeLevel(id, step, list, day);
            if (!level) break;
            output_.daily.push_back(std::move(*level));
        }
        if (int(output_.daily.size()) < input_.minDailyLevels) {
            error = "only " + std::to_string(output_.daily.size()) + " daily levels could be made";
            return false;
        }
        return true;
    }

private:
    // Tries pools from best to worst and takes the first that yields a choice. For an eight-letter
    // step the order is common eight, common seven, rare eight, rare seven. The step itself is
    // passed on unchanged, so a fallback wheel must still meet the same word counts.
    std::optional<LevelFile> MakeLevel(const std::string& id, LevelGenerator::Step step, bool list, int number) {
        std::optional<Choice> choice = PickBase(step.letters, step, list, false);
        // The first small wheels may lack enough common words (three anagrams of three letters);
        // one letter more is the closest easy level.
        if (!choice && step.letters < 6) choice = PickBase(step.letters + 1, step, list, false);
        // Once the common eight-letter words are used up, a seven-letter wheel with a full-length
        // word is a better level than an eight-letter one without; rarer full-length words come last.
        if (!choice && step.letters == 8) choice = PickBase(7, step, list, false);
        if (!choice && size_t(step.letters) >= kFullLengthFrom) choice = PickBase(step.letters, step, list, true);
        if (!choice && step.letters == 8) choice = PickBase(7, step, list, true);
        if (!choice) return std::nullopt;
        return Write(id, *choice, list, number);
    }

    // Walks one pool for a wheel that can carry the step. rareFullLength skips the common list and
    // allows a long wheel whose only full-length word is not common.
    std::optional<Choice> PickBase(int letters, LevelGenerator::Step step, bool list, bool rareFullLength) {
        BasePool& pool = pools_[size_t(letters)];
        // The test is by sorted letters, so using a word also rules out its anagrams.
        auto isUsed = [&](int base) { return used_.count(vocabulary_.Words()[size_t(base)].key) != 0; };
        if (!rareFullLength) {
            while (pool.commonCursor < pool.common.size() && isUsed(pool.common[pool.commonCursor])) ++pool.commonCursor;
            // Wheels that fail here are not passed over for good: the cursor moves only past used
            // ones, so a common wheel with too few words for this step can still serve a later
            // step that needs fewer.
            for (size_t i = pool.commonCursor; i < pool.common.size(); ++i) {
                const int base = pool.common[i];
                if (isUsed(base)) continue;
                if (std::optional<Choice> choice = TryBase(base, step, list, false)) return choice;
            }
            // A long wheel's full-length word is a common one here, and the common pool holds every such wheel.
            if (size_t(letters) >= kFullLengthFrom) return std::nullopt;
        }
        // Common wheels are used up; other accepted words give wheels whose level words are still common.
        while (pool.otherCursor < pool.other.size()) {
            // The cursor moves on before the test, so each of these wheels is looked at once and
            // not offered again, whatever the outcome.
            const int base = pool.other[pool.otherCursor++];
            if (used_.count(vocabulary_.Words()[size_t(base)].key)) continue;
            if (std::optional<Choice> choice = TryBase(base, step, list, rareFullLength)) return choice;
        }
        return std::nullopt;
    }

    // Chooses the level's words for one wheel and, for a crossword, searches for a good layout. It
    // returns nothing when the wheel can't meet step.minWords or, for a long wheel, lacks a
    // permitted full-length word.
    std::optional<Choice> TryBase(int base, LevelGenerator::Step step, bool list, bool rareFullLength) {
        const std::vector<Word>& words = vocabulary_.Words();
        const Word& baseWord = words[size_t(base)];
        // Counting a wheel's common words is the costly part; a wheel with too few is skipped on sight.
        auto known = withinCount_.find(base);
        // The count depends on the wheel alone and not on the step, so a value stored for one
        // level holds for later ones.
        if (known != withinCount_.end() && known->second < step.minWords) return std::nullopt;
        std::vector<int> within = vocabulary_.CommonWithin(baseWord);
        withinCount_[base] = int(within.size());
        if (int(within.size()) < step.minWords) return std::nullopt;
        // The level always holds one word of the wheel's full length when there is one, else its
        // longest; a long wheel without a full-length word is no level.
        int anchor = -1;
        // A common base is itself among the words it can spell, so it serves as the anchor
        // directly.
        if (baseWord.common) {
            anchor = base;
        } else {
            // The strict comparison keeps the first of equally long words, which is the most
            // common one.
            for (int w : within)
                if (anchor < 0 || words[size_t(w)].letters.size() > words[size_t(anchor)].letters.size()) anchor = w;
        }
        const bool needsFullLength = baseWord.letters.size() >= kFullLengthFrom;
        if (needsFullLength && (anchor < 0 || words[size_t(anchor)].letters.size() < baseWord.letters.size())) {
            if (!rareFullLength || !baseWord.fullLength) return std::nullopt;
            // The base is not a common word here, so it isn't in within and can't be queued a
            // second time.
            anchor = base;
        }
        // Limits three-letter words so that they don't crowd a level. Nine words on a seven-letter
        // wheel allow 3 of them; small wheels have little else to offer, so four words on a
        // five-letter wheel allow 1 + 3 = 4.
        const size_t maxThree = std::max<size_t>(1, size_t(step.words) / 3 + (baseWord.letters.size() <= 5 ? 3 : 0));
        std::vector<int> queue;
        for (int w : within)
            if (w != anchor) queue.push_back(w);

        // The anchor stays at index 0, which the dropping step below depends on to keep it.
        std::vector<int> chosen = {anchor};
        // fill continues from this position in every round, so a candidate that was taken and
        // dropped, or skipped, doesn't come back.
        size_t next = 0;
        size_t threes = words[size_t(anchor)].letters.size() == 3 ? 1 : 0;
        auto fill = [&]() {
            while (int(chosen.size()) < step.words && next < queue.size()) {
                const int w = queue[next++];
                if (words[size_t(w)].letters.size() == 3) {
                    if (threes >= maxThree) continue;
                    ++threes;
                }
                chosen.push_back(w);
            }
        };
        fill();
        // The wheel isn't marked as used on this path, unlike after a layout attempt, so a common
        // one remains available to a later step.
        if (int(chosen.size()) < step.minWords) return std::nullopt;

        Choice best;
        if (list) {
            best.base = base;
            best.words = chosen;
            used_.insert(baseWord.key);
            return best;
        }
        LayoutOptions options;
        options.tries = input_.tries;
        // Seeding from the base word makes the layout search independent of the level number.
        options.seed = HashText(baseWord.text, input_.seed);
        for (int round = 0; round < 6; ++round) {
            std::vector<std::u32string> letters;
            for (int w : chosen) letters.push_back(words[size_t(w)].letters);
            Layout layout = CrosswordLayout::Lay(letters, options);
            // The size test matters after a swap: if the only candidates left were three-letter
            // words over the limit, fill may have added nothing and the list is one word short.
            if (layout.complete && int(chosen.size()) >= step.minWords) {
                // A grid with 30 letters on 10 by 8 squares has density 0.375 and counts as loose.
                // The last round, or an empty queue, accepts what there is.
                const bool loose = layout.Density() < 0.4 && round < 5 && next < queue.size();
                // A retry can turn out worse than the grid before it, so the best one is kept
                // separately; on a tie the earlier one stays.
                if (best.base < 0 || CrosswordLayout::Quality(layout) > CrosswordLayout::Quality(best.layout)) {
                    best.base = base;
                    best.words = chosen;
                    best.layout = layout;
                }
                if (!loose) break;
                // A loose grid: swap the least common word for the next candidate and try again.
                if (chosen.size() > 1) chosen.pop_back();
                fill();
                continue;
            }
            // Drop what would not fit and take the next candidates in their place.
            std::vector<uint8_t> placed(chosen.size(), 0);
            // Placement::word indexes the letters passed to Lay, which are in the same order as
            // chosen.
            for (const Placement& p : layout.placements) placed[size_t(p.word)] = 1;
            std::vector<int> kept;
            for (size_t i = 0; i < chosen.size(); ++i)
                if (placed[i] || i == 0) kept.push_back(chosen[i]);
            // Nothing was dropped, for instance when only the anchor failed to fit. Removing the
            // last word changes the input; otherwise the next round would repeat the same search
            // with the same seed.
            if (kept.size() == chosen.size()) kept.pop_back();
            chosen = kept;
            fill();
            if (int(chosen.size()) < step.minWords) break;
        }
        // Tried once: a wheel that would not lay out is not tried again.
        used_.insert(baseWord.key);
        // A wheel reaching this point is marked as used even without a result, which keeps later
        // levels from repeating the costly layout search.
        if (best.base < 0) return std::nullopt;
        return best;
    }

    // Turns a choice into a level file. One generator, seeded from the id, supplies first the
    // shuffles and then the coin word, so changing the number of draws before the coin changes
    // where it lands.
    LevelFile Write(const std::string& id, const Choice& choice, bool list, int number) {
        const std::vector<Word>& words = vocabulary_.Words();
        LevelFile level;
        level.id = id;
        level.type = list ? LevelFile::kList : LevelFile::kGrid;
        const Word& base = words[size_t(choice.base)];

        // The wheel is a shuffle of the base word that spells none of the level's words outright.
        SplitMix64 rng{HashText(id, input_.seed)};
        std::u32string wheel = base.letters;
        // The limit on attempts ensures an end even for a short wheel whose orders are mostly
        // words; after the twelfth the last shuffle stands.
        for (int attempt = 0; attempt < 12; ++attempt) {
            for (size_t i = wheel.size(); i > 1; --i) std::swap(wheel[i - 1], wheel[rng.Next() % i]);
            bool spellsWord = false;
            for (int w : choice.words) spellsWord |= words[size_t(w)].letters == wheel;
            if (!spellsWord) break;
        }
        level.letters = WordText::ToUtf8(wheel);

        if (list) {
            for (size_t i = 0; i < choice.words.size(); ++i) {
                LevelWord w;
                w.word = words[size_t(choice.words[i])].text;
                // On numbers 17, 37, 57 and so on, the first word awards coins. That word is the
                // anchor, as TryBase puts it first.
                w.awardCoins = number % 20 == 17 && i == 0;
                level.words.push_back(std::move(w));
            }
            return level;
        }
        level.rowCount = choice.layout.rows;
        level.colCount = choice.layout.cols;
        // Squares covered twice are crossings; a coin goes on a square of one word only.
        std::map<std::pair<int, int>, int> cover;
        // Placements needn't follow the order of choice.words, so each word is looked up through
        // p.word.
        for (const Placement& p : choice.layout.placements) {
            const size_t n = words[size_t(choice.words[size_t(p.word)])].letters.size();
            for (size_t k = 0; k < n; ++k) ++cover[{p.row + (p.down ? int(k) : 0), p.col + (p.down ? 0 : int(k))}];
        }
        const bool coinLevel = number % 4 == 0;
        // This picks a position among the placements, not in choice.words, and is compared with
        // the same index below.
        const size_t coinWord = size_t(rng.Next() % choice.layout.placements.size());
        for (size_t i = 0; i < choice.layout.placements.size(); ++i) {
            const Placement& p = choice.layout.placements[i];
            const Word& word = words[size_t(choice.words[size_t(p.word)])];
            LevelWord w;
            w.word = word.text;
            w.vertical = p.down;
            w.rowIndex = p.row;
            w.colIndex = p.col;
            if (coinLevel && i == coinWord) {
                for (size_t k = 0; k < word.letters.size(); ++k) {
                    // Takes the first letter that no other word shares, counted from 0 within the
                    // word. If all its letters are crossings, the word gets no coin.
                    if (cover[{p.row + (p.down ? int(k) : 0), p.col + (p.down ? 0 : int(k))}] == 1) {
                        w.coinIndices.push_back(int(k));
                        break;
                    }
                }
            }
            level.words.push_back(std::move(w));
        }
        return level;
    }

    const GeneratorInput& input_;
    GeneratorOutput& output_;
    Vocabulary vocabulary_;
    // Nine slots let the letter counts up to 8 be used directly as indices.
    std::array<BasePool, 9> pools_;
    std::unordered_set<std::u32string> used_;
    std::unordered_map<int, int> withinCount_;
};

}  // namespace

// Returns letters, words wanted and fewest words for level n, counted from 1. The small fixed
// bands apply only below sevenLetterFrom: level 5 gives {4, 3, 3}, level 6 gives {4, 4, 3} and
// level 25 gives {5, 5, 4}.
LevelGenerator::Step LevelGenerator::StepFor(int n, const Language& language) {
    if (n < language.sevenLetterFrom) {
        if (n <= 2) return {3, 3, 3};
        if (n <= 10) return {4, n < 6 ? 3 : 4, 3};
        if (n <= 30) return {5, n < 20 ? 4 : 5, 4};
    }
    // Rises in a straight line from low to high, rounded to the nearest whole number and held at
    // the ends. The first test avoids dividing by zero when a band is empty or a single level.
    auto grow = [](int n, int from, int to, int low, int high) {
        if (to <= from) return high;
        const double t = std::clamp(double(n - from) / double(to - from), 0.0, 1.0);
        return low + int(t * double(high - low) + 0.5);
    };
    if (n < language.sevenLetterFrom) {
        // With sevenLetterFrom at 105, level 50 is 19/73 of the way, which adds 0.52, rounded to
        // 1: six words, of which four are enough.
        const int words = grow(n, 31, language.sevenLetterFrom - 1, 5, 7);
        return {6, words, words - 2};
    }
    if (n < language.eightLetterFrom) {
        // With limits 105 and 535, level 300 is 195/429 of the way and adds 1.36, rounded to 1:
        // seven words, at least five.
        const int words = grow(n, language.sevenLetterFrom, language.eightLetterFrom - 1, 6, 9);
        return {7, words, words - 2};
    }
    const int words = grow(n, language.eightLetterFrom, kMaxLevels, 7, 12);
    // Long wheels may miss the target by up to four words but never go below six: 7 to 10 wanted
    // words need 6, and 12 need 8.
    return {8, words, std::max(6, words - 4)};
}

// A null language is refused first because Run dereferences it. Levels are appended to output as
// they are made, so after a failure it can hold a partial set; use it only when this returns true.
bool LevelGenerator::Generate(const GeneratorInput& input, GeneratorOutput& output, std::string& error) {
    if (!input.language) {
        error = "no language";
        return false;
    }
    Generator generator(input, output);
    if (!generator.Run(error)) return false;
    return true;
}

}  // namespace LexilinkTools
