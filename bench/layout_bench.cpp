// Crossword layout speed and quality on the shipped English level word sets of 6- and
// 7-letter wheels with 6 to 12 words. Counters: median density, crossings per word, loop share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CrosswordLayout.h"
#include "OnePassLayout.h"
#include "LevelFile.h"
#include "WordText.h"

using namespace LexilinkTools;
namespace fs = std::filesystem;

namespace {

// Collects the word lists that pass the wheel and word count limits. The environment variable
// takes precedence over the compiled-in folder. A folder that cannot be opened sets ec instead of
// throwing, which leaves the result empty for Measure to report; files that do not parse are
// passed over.
std::vector<std::vector<std::u32string>> LoadSets() {
    const char* dir = std::getenv("LEXILINK_CONTENT_DIR");
    fs::path root = fs::path(dir ? dir : LEXILINK_BENCH_CONTENT_DIR) / "languages" / "en" / "levels";
    std::vector<std::vector<std::u32string>> sets;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::optional<LevelFile> level = LevelFile::Parse(text.str(), error);
        if (!level) continue;
        // Counted in code points, because a letter outside ASCII takes several bytes in UTF-8.
        const size_t wheel = WordText::ToCodePoints(level->letters).size();
        if ((wheel != 6 && wheel != 7) || level->words.size() < 6 || level->words.size() > 12) continue;
        std::vector<std::u32string> words;
        for (const LevelWord& w : level->words) words.push_back(WordText::ToCodePoints(w.word));
        sets.push_back(std::move(words));
    }
    // Makes the order independent of the directory walk, so a run that ends before covering all
    // sets still measures the same ones each time.
    std::sort(sets.begin(), sets.end());
    return sets;
}

// Loads on the first call and keeps the sets for the later benchmarks, so the files are read only
// once.
const std::vector<std::vector<std::u32string>>& Sets() {
    static const std::vector<std::vector<std::u32string>> sets = LoadSets();
    return sets;
}

// Times lay on one word set per iteration, going round the sets in a circle. Quality is gathered
// alongside, but only in the first round, so repeated sets do not weigh on the counters.
template <typename LayFn>
void Measure(benchmark::State& state, LayFn lay) {
    const std::vector<std::vector<std::u32string>>& sets = Sets();
    if (sets.empty()) {
        state.SkipWithError("no English level sets found; set LEXILINK_CONTENT_DIR");
        return;
    }
    std::vector<double> densities;
    long crossings = 0, words = 0, loops = 0, complete = 0, laid = 0;
    size_t next = 0;
    for (auto _ : state) {
        const std::vector<std::u32string>& set = sets[next++ % sets.size()];
        Layout layout = lay(set);
        benchmark::DoNotOptimize(layout.crossings);
        // next has already moved on: with 50 sets, iterations 1 to 50 are counted and from the
        // 51st on the layout is only timed.
        if (next <= sets.size()) {
            ++laid;
            // An incomplete layout counts in laid alone, so it lowers complete_share and leaves
            // the other counters untouched.
            if (!layout.complete) continue;
            ++complete;
            densities.push_back(layout.Density());
            crossings += layout.crossings;
            words += long(layout.placements.size());
            loops += layout.HasLoop() ? 1 : 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
    // Without a complete layout there is no median to pick and nothing to divide by.
    if (densities.empty()) return;
    std::sort(densities.begin(), densities.end());
    // For an even count this is the upper of the two middle values: index 2 of 4.
    state.counters["median_density"] = densities[densities.size() / 2];
    state.counters["crossings_per_word"] = double(crossings) / double(words);
    // The share is taken among complete layouts, since densities has one entry for each.
    state.counters["loop_share"] = double(loops) / double(densities.size());
    state.counters["complete_share"] = double(complete) / double(laid);
}

// The greedy search over N seeded tries.
void LayoutSets(benchmark::State& state) {
    LayoutOptions options;
    options.tries = int(state.range(0));
    Measure(state, [&](const std::vector<std::u32string>& set) { return CrosswordLayout::Lay(set, options); });
}

// The single pass with a beam of N partial layouts.
void LayoutSetsOnePass(benchmark::State& state) {
    OnePassOptions options;
    options.beamWidth = int(state.range(0));
    Measure(state, [&](const std::vector<std::u32string>& set) { return OnePassLayout::Lay(set, options); });
}

}  // namespace

// Each Arg is a separate run, and its value arrives as state.range(0).
BENCHMARK(LayoutSets)->Arg(1)->Arg(4)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayoutSetsOnePass)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
