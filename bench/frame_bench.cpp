// The cost of one frame over a tree of 2,000 elements: the engine core alone (updates, 200
// running routines, reading every world transform as a renderer would), and a whole interface
// frame with 200 running animations and layout of stacked rows under a canvas.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/UIAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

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

// A drawn part with a colour, for colour animations.
struct Tint : ComponentBase<Tint, Graphic> {};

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

// 20 panels (a column sized to its rows) x 10 rows (each a row of cells) x 9 cells: 2,020
// elements laid out by 220 arrangements under a canvas. 200 cells run looping animations of
// every kind, 100 routines pulse other cells, and one cell changes its width request every
// frame, so one panel is laid out again per frame.
struct UiBench {
    Engine engine;
    std::vector<LayoutElement*> resizable;
    int frame = 0;

    UiBench() {
        engine.scenes().RegisterBuilder("UiBench", [this](Scene& scene) {
            scene.root().AddComponent<Canvas>();
            int cells = 0;
            for (int p = 0; p < 20; ++p) {
                Element& panel = scene.root().CreateChild("Panel");
                panel.SetAnchoredPosition({50.0f * p, 100});
                auto& column = panel.AddComponent<VerticalLayoutGroup>();
                column.SetSpacing(4);
                auto& fitter = panel.AddComponent<ContentSizeFitter>();
                fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
                fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
                for (int r = 0; r < 10; ++r) {
                    Element& row = panel.CreateChild("Row");
                    auto& stack = row.AddComponent<HorizontalLayoutGroup>();
                    stack.SetSpacing(2);
                    stack.SetChildForceExpandWidth(false);
                    for (int c = 0; c < 9; ++c) {
                        Element& cell = row.CreateChild("Cell");
                        cell.AddComponent<Tint>();
                        auto& item = cell.AddComponent<LayoutElement>();
                        item.SetPreferredWidth(18);
                        item.SetPreferredHeight(18);
                        if (r == 0 && c == 0) resizable.push_back(&item);
                        ++cells;
                        if (cells % 9 == 4) cell.AddComponent<Pulser>();
                    }
                }
            }
        });
        engine.scenes().LoadSceneNow("UiBench");
        StartAnimations();
        engine.Step();
    }

    void StartAnimations() {
        using Lexilink::UIAnimation;
        int started = 0;
        int routines = 0;
        std::vector<Element*> cells;
        Collect(engine.scenes().activeScene()->root(), cells);
        for (size_t i = 0; i < cells.size() && started < 200; i += 9) {
            Element& cell = *cells[i];
            UIAnimation* animation = nullptr;
            switch (started % 5) {
                case 0: animation = &UIAnimation::PositionY(cell, 0, 12, 0.7f); break;
                case 1: animation = &UIAnimation::ScaleX(cell, 0.5f, 1.5f, 0.9f); break;
                case 2: animation = &UIAnimation::RotationZ(cell, 0, 90, 1.1f); break;
                case 3: animation = &UIAnimation::Alpha(cell, 1, 0.2f, 0.8f); break;
                case 4: animation = &UIAnimation::Color(*cell.GetComponent<Graphic>(), Color::White(), Color::Black(), 1.3f); break;
            }
            animation->loopType = UIAnimation::LoopType::Reverse;
            animation->style = started % 2 ? UIAnimation::Style::EaseOut : UIAnimation::Style::Linear;
            animation->Play();
            ++started;
        }
        for (Pulser* p : engine.scenes().activeScene()->root().GetComponentsInChildren<Pulser>())
            if (routines++ < 100) p->StartRoutine(Pulse(&p->element()));
    }

    static void Collect(Element& e, std::vector<Element*>& cells) {
        if (e.name() == "Cell") cells.push_back(&e);
        for (const auto& child : e.children()) Collect(*child, cells);
    }

    void Frame() {
        resizable[static_cast<size_t>(frame) % resizable.size()]->SetPreferredWidth(frame % 2 ? 18.0f : 24.0f);
        ++frame;
        engine.Step();
    }
};

void BM_UiFrame2000Elements200Animations(benchmark::State& state) {
    UiBench bench;
    for (auto _ : state) bench.Frame();
    state.counters["routines"] = static_cast<double>(bench.engine.routines().size());
}
BENCHMARK(BM_UiFrame2000Elements200Animations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
