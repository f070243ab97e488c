// Drawing cost of a busy screen: 300 images (sliced rounded squares, tinted) and 80 text labels.
//   BM_OffscreenFrame/540/960 and /1080/1920: building the draw list and drawing it in software.
//   BM_BuildDrawList: the CPU cost of walking the tree and collecting geometry alone.
//   BM_BuildDrawListMovingLabels: the same while every label's text changes each frame.
//   BM_GpuBatches: what a GPU back-end (the browser's WebGL) does on the CPU before its draw calls.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawBatches.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/ProceduralPictures.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// The texts of the scene built last, for BM_BuildDrawListMovingLabels to change. The pointers do
// not own anything: the components belong to the scene and are gone once its engine is destroyed.
std::vector<Text*> labels;

void BuildBusyScreen(Scene& scene) {
    // Each run of a benchmark makes a new engine and builds the scene again; without this,
    // pointers into an earlier engine's scene would stay in the list.
    labels.clear();
    Element& root = scene.root();
    root.SetPivot({0, 0});
    root.SetSizeDelta({1080, 1920});
    for (int i = 0; i < 300; ++i) {
        Element& cell = root.CreateChild("Cell" + std::to_string(i));
        cell.SetAnchors({0, 0}, {0, 0});
        cell.SetSizeDelta({90, 90});
        // A grid of 15 columns and 20 rows: cell 17 is in column 2 of row 1, at (188, 188). The
        // 64-unit step is smaller than the 90-unit cell, so neighbours overlap.
        cell.SetAnchoredPosition({60.0f + (i % 15) * 64.0f, 100.0f + (i / 15) * 88.0f});
        Image& image = cell.AddComponent<Image>();
        image.SetPicture("Generated/RoundedSquare");
        image.SetType(Image::Type::Sliced);
        // The red and blue steps repeat after 7 and 5 cells, so a colour pair returns only after
        // 35. Cell 17 gets red 3/7 and blue 0.6.
        image.SetColor(Color((i % 7) / 7.0f, 0.5f, 1.0f - (i % 5) / 5.0f, 0.9f));
    }
    for (int i = 0; i < 80; ++i) {
        Element& e = root.CreateChild("Label" + std::to_string(i));
        e.SetAnchors({0, 0}, {0, 0});
        e.SetSizeDelta({240, 60});
        // Four columns and 20 rows: label 5 is in column 1 of row 1, at (400, 210).
        e.SetAnchoredPosition({140.0f + (i % 4) * 260.0f, 120.0f + (i / 4) * 90.0f});
        Text& t = e.AddComponent<Text>();
        t.SetText("Word " + std::to_string(i));
        t.SetFontSize(40);
        t.SetAlignment(TextAnchor::MiddleCenter);
        labels.push_back(&t);
    }
}

// Shared setup of the benchmarks. The builder has to be registered before the scene is loaded by
// its name.
void Prepare(Engine& engine) {
    ProceduralPictures::RegisterStandard(PictureLibrary::Shared());
    engine.scenes().RegisterBuilder("Busy", BuildBusyScreen);
    engine.scenes().LoadSceneNow("Busy");
}

void BM_OffscreenFrame(benchmark::State& state) {
    Engine engine;
    // The two arguments of a run are the width and the height of the offscreen target. The engine
    // is declared first, so it outlives the renderer that refers to it.
    FrameRenderer frames(engine, SdlRenderer::CreateOffscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    Prepare(engine);
    frames.Draw(engine);  // labels drawn and textures made once
    for (auto _ : state) frames.Draw(engine);
    state.counters["commands"] = static_cast<double>(frames.drawList().commands().size());
}
BENCHMARK(BM_OffscreenFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
    Engine engine;
    FrameRenderer frames(engine, std::make_unique<NullRenderer>(540, 960));
    Prepare(engine);
    // A first build outside the loop keeps one-time work out of the timing.
    frames.BuildDrawList();
    for (auto _ : state) benchmark::DoNotOptimize(frames.BuildDrawList().vertices().data());
    state.counters["triangles"] = static_cast<double>(frames.drawList().triangleCount());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawListMovingLabels(benchmark::State& state) {
    Engine engine;
    FrameRenderer frames(engine, std::make_unique<NullRenderer>(540, 960));
    Prepare(engine);
    int n = 0;
    for (auto _ : state) {
        ++n;
        // The number grows with each iteration, so no label can keep its text from the frame
        // before.
        for (Text* t : labels) t->SetText(std::to_string(n));
        benchmark::DoNotOptimize(frames.BuildDrawList().vertices().data());
    }
}
BENCHMARK(BM_BuildDrawListMovingLabels)->Unit(benchmark::kMicrosecond);

void BM_GpuBatches(benchmark::State& state) {
    Engine engine;
    FrameRenderer frames(engine, std::make_unique<NullRenderer>(1080, 1920));
    Prepare(engine);
    // Built once and held by reference, so the loop times the batching alone; frames owns the list
    // and must outlive its use.
    const DrawList& list = frames.BuildDrawList();
    DrawBatches batches;
    for (auto _ : state) {
        batches.Build(list, 1080, 1920);
        benchmark::DoNotOptimize(batches.indices().data());
    }
    state.counters["commands"] = static_cast<double>(list.commands().size());
    // Compared with the commands counter, this shows how far batching reduces the number of draws.
    state.counters["draw calls"] = static_cast<double>(batches.batches().size());
}
BENCHMARK(BM_GpuBatches)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
