// The text of the first frame of the main screen on a first start (the daily bonus and privacy
// notices over it), 540 × 960: each label fitted to its box, laid out and drawn into its picture
// while the frame's draw list is built. The time is that of building the list alone; scene
// loading and the frame's updates and layout before it are not counted.
//   BM_MainScreenFirstDrawList/English: nothing there needs shrinking to fit its box.
//   BM_MainScreenFirstDrawList/Russian: the privacy notice's three captions shrink to fit.
//   cold:1: no font open yet, as in a fresh process; cold:0: the fonts of an earlier run open.
// Counters: labels drawn, fonts opened during the frame (`fontsOpened`; one a font file, whatever
// the sizes drawn).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Text.h"

namespace {

// Runs the frame renderer's screen-size step as it would, and times its draw-list building.
class TimedDraw : public engine::FrameHooks {
public:
    explicit TimedDraw(engine::FrameRenderer& frames) : frames_(frames) {}
    void BeginFrame(engine::Engine& engine) override { frames_.BeginFrame(engine); }
    void Draw(engine::Engine&) override {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(frames_.BuildDrawList().vertices().data());
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double seconds = 0;

private:
    engine::FrameRenderer& frames_;
};

int CountDrawnLabels(const engine::Element& element) {
    if (!element.activeInHierarchy()) return 0;
    int count = 0;
    for (const engine::Text* text : element.GetComponents<engine::Text>()) count += text->drawnPixelSize() > 0 ? 1 : 0;
    for (const auto& child : element.children()) count += CountDrawnLabels(*child);
    return count;
}

void BM_MainScreenFirstDrawList(benchmark::State& state, const char* scene) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const bool coldFonts = state.range(0) != 0;
    const auto dataDir = std::filesystem::temp_directory_path() / ("lexilink-text-bench-" + std::to_string(::getpid()));
    int labels = 0;
    double fontsOpened = 0;
    engine::LogCapture log;
    for (auto _ : state) {
        log.Clear();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Platform::Options options;
        options.dataDirectory = dataDir;
        options.seed = 1;
        engine::Platform platform(std::move(options));
        engine::Engine engine;
        engine::FrameRenderer frames(engine, std::make_unique<engine::NullRenderer>(540, 960));
        TimedDraw timed(frames);
        engine.RemoveHooks(&frames);
        engine.AddHooks(&timed);
        Lexilink::RegisterGameScenes(engine);
        engine.scenes().LoadSceneNow(scene);
        engine::FontLibrary& fonts = engine::FontLibrary::Shared();
        if (coldFonts) fonts.CloseFonts();
        const int openedBefore = fonts.fontsOpened();
        engine.Step(engine::kFrameTicks60);
        state.SetIterationTime(timed.seconds);
        fontsOpened = fonts.fontsOpened() - openedBefore;
        labels = 0;
        for (engine::Scene* scene : engine.scenes().loadedScenes()) labels += CountDrawnLabels(scene->root());
        engine.RemoveHooks(&timed);
        for (const engine::LogEntry& entry : log.entries())
            if (entry.level == engine::LogLevel::Error) state.SkipWithError(entry.message.c_str());
    }
    std::filesystem::remove_all(dataDir);
    state.counters["labels"] = labels;
    state.counters["fontsOpened"] = fontsOpened;
}
BENCHMARK_CAPTURE(BM_MainScreenFirstDrawList, English, "Main_Grid_English")
    ->ArgName("cold")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MainScreenFirstDrawList, Russian, "Main_Grid_Russian")->ArgName("cold")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
