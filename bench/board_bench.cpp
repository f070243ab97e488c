// The board's two costs that a player feels: setting up a large crossword (cells come from the
// pools after the first level), and one drag update across a 7-letter wheel with the line
// smoothed by the spline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "board/UILine.h"
#include "board/WordBoardGrid.h"
#include "core/ActiveLevel.h"
#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "core/PackInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "scenes/BoardTemplates.h"

namespace Lexilink {
namespace {

// 16 words on a 12 × 12 board: 8 across and 8 down, each 12 letters, every square covered.
std::string CrosswordOf16Words() {
    std::string json = R"({"id":"bench","type":0,"letters":"ABCDEFGH","rowCount":12,"colCount":12,"words":[)";
    for (int i = 0; i < 16; ++i) {
        const bool down = i >= 8;
        const int line = down ? (i - 8) : i;
        if (i) json += ",";
        json += R"({"word":")" + std::string(12, static_cast<char>('A' + i)) + R"(","vertical":)" +
                (down ? "true" : "false") + R"(,"rowIndex":)" + std::to_string(down ? 0 : line) +
                R"(,"colIndex":)" + std::to_string(down ? line : 0) + R"(,"coinIndices":[3]})";
    }
    return json + "]}";
}

struct BoardBench {
    BoardBench() {
        engine.scenes().RegisterBuilder("Bench", [this](engine::Scene& scene) {
            canvas = &scene.root().CreateChild("canvas");
            canvas->AddComponent<engine::Canvas>();
        });
        engine.scenes().LoadSceneNow("Bench");
    }
    engine::LogCapture quiet;
    engine::Engine engine;
    engine::Element* canvas = nullptr;
};

void BM_SetupCrossword12x12With16Words(benchmark::State& state) {
    BoardBench bench;
    engine::Element& e = bench.canvas->CreateChild("grid");
    e.SetSizeDelta({1000, 820});
    auto& grid = e.AddComponent<WordBoardGrid>();
    grid.wordBoardCellTemplate = &BoardTemplates::CreateCellTemplate(*bench.canvas);
    grid.Initialize();
    LevelData level(CrosswordOf16Words());
    LevelSaveData record(level);
    PackInfo pack;
    const ActiveLevel active{&pack, nullptr, &level, &record};
    grid.Setup(active);  // the pools grow once; every set-up below reuses their copies
    for (auto _ : state) {
        grid.Setup(active);
        benchmark::DoNotOptimize(grid.wordBoardCells.data());
    }
}
BENCHMARK(BM_SetupCrossword12x12With16Words)->Unit(benchmark::kMicrosecond);

void BM_DragFrameAcross7LettersSmoothed(benchmark::State& state) {
    BoardBench bench;
    engine::Element& e = bench.canvas->CreateChild("wheel");
    e.SetSizeDelta({390, 390});
    auto& wheel = e.AddComponent<LetterWheel>();
    UILine& line = BoardTemplates::CreateLine(e);
    line.cubicSpline = true;
    wheel.uiLine = &line;
    wheel.letterUITemplate = &BoardTemplates::CreateLetterTemplate(*bench.canvas);
    BoardTemplates::ConfigureWheel(wheel);
    wheel.SeedRandom(1);
    wheel.Initialize();
    LevelData level(R"({"type":1,"letters":"ABCDEFG","words":[]})");
    LevelSaveData record(level);
    PackInfo pack;
    wheel.Setup(ActiveLevel{&pack, nullptr, &level, &record});
    wheel.state = LetterWheel::State::Selecting;
    for (LetterUI* letter : wheel.letterUIs) wheel.UpdateDragLocal(letter->element().anchoredPosition());
    // The finger circles in the middle of the wheel, away from every letter: each update
    // rebuilds the line to the finger through all seven letters.
    float t = 0;
    for (auto _ : state) {
        t += 0.1f;
        wheel.UpdateDragLocal({60 * std::cos(t), 60 * std::sin(t)});
        benchmark::DoNotOptimize(line.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(line.vertices().size());
}
BENCHMARK(BM_DragFrameAcross7LettersSmoothed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Lexilink
BENCHMARK_MAIN();
