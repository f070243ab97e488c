// The game logic's speed targets: loading a word file of a million words, checking a spelled
// word, starting a game scene's controller with 5,000 level files and 300,000 words, and saving
// 2,000 progress records. Figures are kept in docs/game-logic.md.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/CatalogueManifest.h"
#include "core/GameController.h"
#include "core/LevelCatalogue.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"

using namespace Lexilink;
namespace fs = std::filesystem;

namespace {

// A fresh folder of this run's own, so that two runs side by side never share or remove each
// other's files.
fs::path FreshDirectory() {
    // The path is held as a string because mkdtemp writes the characters it picks over the six X's
    // in place; after the call, pattern names the folder that was made.
    std::string pattern = (fs::temp_directory_path() / "lexilink-spine-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

// n distinct words of 3 to 8 letters drawn from the alphabet, one per line.
std::string MakeWordFile(size_t n, const std::vector<std::string>& alphabet, uint32_t seed) {
    // The seed is fixed and letters are picked with a plain remainder, so the same n, alphabet and
    // seed give the same text on each run and timings can be compared.
    std::mt19937 random(seed);
    WordSet seen;
    std::string text;
    std::vector<std::string> words;
    // Counts distinct words, not draws: a repeat is refused by Insert, left out of the text and
    // drawn again. The loop can end only if the alphabet is able to form n different words of
    // these lengths.
    while (seen.size() < n) {
        std::string word;
        // The remainder is 0 to 5, so the length is 3 to 8. It counts alphabet entries, not bytes:
        // eight Cyrillic letters make 16 bytes of UTF-8.
        const int length = 3 + static_cast<int>(random() % 6);
        for (int i = 0; i < length; ++i) word += alphabet[random() % alphabet.size()];
        if (seen.Insert(word)) text += word + "\n";
    }
    return text;
}

std::vector<std::string> Latin() {
    std::vector<std::string> letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters.emplace_back(1, c);
    return letters;
}

// Strings rather than chars, as each of these letters takes two bytes in UTF-8. There are 31
// entries; Ё and Ъ are not among them.
std::vector<std::string> Cyrillic() {
    return {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "Й", "К", "Л", "М", "Н", "О", "П",
            "Р", "С", "Т", "У", "Ф", "Х", "Ц", "Ч", "Ш", "Щ", "Ы", "Ь", "Э", "Ю", "Я"};
}

void LoadWords(benchmark::State& state, const std::string& text, const TextRules& rules) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const TextAsset file = TextAsset::FromText(text);
    // Declared outside the loop, so its construction and destruction are not timed and the
    // counters below can read it after the last pass.
    WordSet words;
    for (auto _ : state) {
        LevelCatalogue::LoadWordFile(file, rules, words);
        benchmark::DoNotOptimize(words.size());
    }
    state.counters["words"] = static_cast<double>(words.size());
    state.counters["set_MB"] = static_cast<double>(words.MemoryBytes()) / (1024.0 * 1024.0);
}

void BM_LoadWordFile_1M_Latin(benchmark::State& state) {
    // Static, so the million words are made once even if the library calls this function several
    // times while it settles the number of iterations.
    static const std::string text = MakeWordFile(1'000'000, Latin(), 1);
    engine::Platform platform;
    LoadWords(state, text, TextRules::FromLocale(engine::Locale::ForLanguage("EN")));
}
BENCHMARK(BM_LoadWordFile_1M_Latin)->Unit(benchmark::kMillisecond);

void BM_LoadWordFile_1M_Cyrillic(benchmark::State& state) {
    static const std::string text = MakeWordFile(1'000'000, Cyrillic(), 2);
    LoadWords(state, text, TextRules::FromLocale(engine::Locale::ForLanguage("RU")));
}
BENCHMARK(BM_LoadWordFile_1M_Cyrillic)->Unit(benchmark::kMillisecond);

void BM_CheckSpelledWord(benchmark::State& state) {
    // Same size, alphabet and seed as the Latin load benchmark, hence the same text.
    static const std::string text = MakeWordFile(1'000'000, Latin(), 1);
    WordSet words;
    LevelCatalogue::LoadWordFile(TextAsset::FromText(text), TextRules{}, words);
    std::vector<std::string> probes;
    std::mt19937 random(3);
    // The probes mix hits and misses. About a sixth of the words drawn for the file have three
    // letters, enough to cover nearly all 17,576 possible ones, while an eight-letter probe, one
    // of some 209 billion, is almost never in the set.
    for (int i = 0; i < 4096; ++i) {
        std::string word;
        for (int k = 0, n = 3 + static_cast<int>(random() % 6); k < n; ++k) word += static_cast<char>('A' + random() % 26);
        probes.push_back(word);
    }
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The probe count is a power of two, so the mask wraps the index without a division: 4095
        // stays 4095 and 4096 becomes 0.
        hits += words.Contains(probes[i++ & 4095]);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_CheckSpelledWord)->Unit(benchmark::kNanosecond);

// A content folder with a catalogue of 5,000 level files and a 300,000-word file.
struct BigContent {
    fs::path dir = FreshDirectory();
    BigContent() {
        // Must come before the files are written, since an ofstream does not create missing
        // folders.
        fs::create_directories(dir / "levels");
        std::string catalogue = R"({"language":"EN","wordFile":"words.txt","packs":[)";
        // Runs on across packs and categories, so file names and ids stay unique: 10 packs of 5
        // categories of 100 files give 1 to 5000.
        int number = 1;
        for (int p = 0; p < 10; ++p) {
            catalogue += (p ? "," : "") + std::string(R"({"packName":"P)") + std::to_string(p) + R"(","categories":[)";
            for (int c = 0; c < 5; ++c) {
                catalogue += (c ? "," : "") + std::string(R"({"displayName":"C","coinsAwarded":100,"levelFiles":[)");
                for (int k = 0; k < 100; ++k, ++number) {
                    const std::string name = "levels/" + std::to_string(number) + ".json";
                    // The stream is a temporary, so each file is flushed and closed at the end of
                    // its statement.
                    std::ofstream(dir / name) << R"({"id":"en-)" << number
                                              << R"(","type":1,"letters":"CATS","words":[{"word":"CAT"},{"word":"CATS"}]})";
                    catalogue += (k ? ",\"" : "\"") + name + "\"";
                }
                catalogue += "]}";
            }
            catalogue += "]}";
        }
        catalogue += "]}";
        std::ofstream(dir / "catalogue.json") << catalogue;
        std::ofstream(dir / "words.txt") << MakeWordFile(300'000, Latin(), 4);
    }
    ~BigContent() { fs::remove_all(dir); }
};

void BM_StartGameScene_5000Levels_300kWords(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    // Static, so the 5,000 files are written once and the captureless builder below can still use
    // the folder; it is removed when the program exits.
    static BigContent content;
    engine::Platform::Options options;
    options.dataDirectory = content.dir / "data";
    engine::Platform platform(std::move(options));
    engine::Engine engine;
    engine.scenes().RegisterBuilder("Main_Grid_English", [](engine::Scene& scene) {
        // Reading the catalogue is part of the scene's builder, so its cost counts towards the
        // start-up time.
        auto manifest = CatalogueManifest::Load(content.dir / "catalogue.json");
        auto& game = scene.root().CreateChild("Game").AddComponent<GameController>();
        game.packInfos = std::move(manifest->packInfos);
        game.wordFile = manifest->wordFile;
    });
    int32_t levels = 0;
    for (auto _ : state) {
        engine.scenes().LoadSceneNow("Main_Grid_English");
        GameController* game = GameController::Instance();
        levels = game->packInfos.back().categoryInfos.back().LevelDatas.back().GameLevelNumber;
        benchmark::DoNotOptimize(game->AllWords().size());
        // Unloading the scene and deleting the save are kept off the clock. With the save gone,
        // the next pass starts without stored progress, like the first.
        state.PauseTiming();
        engine.scenes().UnloadActive();
        fs::remove(content.dir / "data" / "save.json");
        state.ResumeTiming();
    }
    state.counters["levels"] = levels;
}
BENCHMARK(BM_StartGameScene_5000Levels_300kWords)->Unit(benchmark::kMillisecond);

void BM_Save_2000Records(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const fs::path dir = FreshDirectory();
    engine::Platform::Options options;
    options.dataDirectory = dir;
    engine::Platform platform(std::move(options));
    engine::Engine engine;
    engine.scenes().RegisterBuilder("Main_Grid_English", [](engine::Scene& scene) {
        scene.root().CreateChild("Game").AddComponent<GameController>();
    });
    engine.scenes().LoadSceneNow("Main_Grid_English");
    GameController& game = *GameController::Instance();
    const std::string level = R"({"id":"x","type":0,"rowCount":7,"colCount":7,"words":[
        {"word":"HOUSE","rowIndex":0,"colIndex":0},{"word":"HORSE","vertical":true,"rowIndex":0,"colIndex":0},
        {"word":"SHOE","rowIndex":4,"colIndex":0},{"word":"ECHO","vertical":true,"rowIndex":0,"colIndex":4}]})";
    LevelData data(level);
    for (int i = 0; i < 2000; ++i) {
        auto record = std::make_unique<LevelSaveData>(data);
        // Every third record, from 0 on, stays unfinished: 667 open and 1,333 completed.
        record->completed = i % 3 != 0;
        record->foundWords = {"HOUSE", "SHOE"};
        game.levelSaveDatas.Set("en-" + std::to_string(i), std::move(record));
    }
    game.GamePoints = 12345;
    for (auto _ : state) game.Save();

    // The file read back equals what was written.
    const std::string written = game.SaveFileText();
    // A file that cannot be read counts as empty text, so it fails the comparison instead of
    // stopping the program.
    const bool same = engine::Files::ReadText(game.SaveFilePath()).value_or("") == written;
    game.GamePoints = 0;  // the reload starts from nothing
    game.LoadSave();
    // Two checks: the file holds exactly the text that was saved, and the state loaded from it
    // turns back into that text. Either failure marks the benchmark as failed, so its timing is
    // not taken for a good result.
    if (!same || game.SaveFileText() != written) state.SkipWithError("the save file does not read back equal");
    state.counters["bytes"] = static_cast<double>(written.size());
    engine.scenes().UnloadActive();
    fs::remove_all(dir);
}
BENCHMARK(BM_Save_2000Records)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
