// The cost of one frame of the engine core over a tree of 2,000 elements: updates, 200 running
// routines, and reading every world transform as a renderer would. Animations and layout are
// measured with the interface toolkit's own benchmarks.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

namespace {

using namespace engine;

// Nudges its element every frame, so transforms are invalidated like during an animation.
struct Drifter : ComponentBase<Drifter> {
    float phase = 0;
    void Update(float dt) override {
        phase += dt;
        element().SetAnchoredPosition({phase, -phase});
    }
};

struct Pulser : ComponentBase<Pulser> {};

Routine Pulse(Element* target) {
    for (float s = 1.0f;; s = s > 1.5f ? 1.0f : s + 0.01f) {
        target->SetLocalScale(s);
        co_await NextFrame();
    }
}

void Visit(const Element& e, float& sink) {
    sink += e.LocalToWorld().tx;
    for (const auto& child : e.children()) Visit(*child, sink);
}

// 20 panels x 10 rows x 9 cells plus the rows and panels: 2,020 elements.
void BuildTree(Scene& scene) {
    int cells = 0;
    for (int p = 0; p < 20; ++p) {
        Element& panel = scene.root().CreateChild("Panel");
        panel.SetAnchoredPosition({50.0f * p, 0});
        for (int r = 0; r < 10; ++r) {
            Element& row = panel.CreateChild("Row");
            row.SetAnchors({0, 0}, {1, 0});
            row.SetAnchoredPosition({0, 20.0f * r});
            for (int c = 0; c < 9; ++c) {
                Element& cell = row.CreateChild("Cell");
                cell.SetSizeDelta({18, 18});
                cell.SetAnchoredPosition({20.0f * c, 0});
                if (++cells % 4 == 0) cell.AddComponent<Drifter>();
                if (cells % 9 == 0) cell.AddComponent<Pulser>();
            }
        }
    }
}

void BM_Frame2000Elements(benchmark::State& state) {
    Engine engine;
    engine.scenes().RegisterBuilder("Bench", BuildTree);
    engine.scenes().LoadSceneNow("Bench");
    int routines = 0;
    for (Pulser* p : engine.scenes().activeScene()->root().GetComponentsInChildren<Pulser>())
        if (routines++ < 200) p->StartRoutine(Pulse(&p->element()));
    float sink = 0;
    for (auto _ : state) {
        engine.Step();
        Visit(engine.scenes().activeScene()->root(), sink);
    }
    benchmark::DoNotOptimize(sink);
    state.counters["routines"] = static_cast<double>(engine.routines().size());
}
BENCHMARK(BM_Frame2000Elements)->Unit(benchmark::kMicrosecond);

// Hiding and showing a panel of 100 elements, as screens do when they open and close.
void BM_TogglePanel(benchmark::State& state) {
    Engine engine;
    engine.scenes().RegisterBuilder("Bench", BuildTree);
    engine.scenes().LoadSceneNow("Bench");
    Element& panel = *engine.scenes().activeScene()->root().child(0);
    for (auto _ : state) {
        panel.SetActive(false);
        panel.SetActive(true);
    }
}
BENCHMARK(BM_TogglePanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
