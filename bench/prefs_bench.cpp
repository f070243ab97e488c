// The cost of saving the preference store: 500 keys written atomically to a real file.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/Preferences.h"

namespace {

void BM_PreferencesSave500Keys(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexilink-bench-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    {
        engine::Preferences prefs(dir / "prefs.json");
        for (int i = 0; i < 500; ++i) {
            if (i % 2) prefs.SetInt("int_key_" + std::to_string(i), i * 37);
            else prefs.SetString("string_key_" + std::to_string(i), "value of key " + std::to_string(i));
        }
        int round = 0;
        for (auto _ : state) {
            // One changed value makes the save real; an unchanged store skips the write.
            prefs.SetInt("int_key_1", ++round);
            if (!prefs.Save()) state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferencesSave500Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
