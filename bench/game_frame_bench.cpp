// One frame of the game screen while the player drags across the wheel, on the English game
// scene with the shipped content: the pointer moves, the engine steps (updates, routines,
// animations, layout) and the frame's draw list is built. The null renderer takes the list
// without rasterising it; the offscreen variant rasterises it on the software renderer too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "Driver.h"
#include "GameCommands.h"
#include "GameScenes.h"
#include "board/LetterWheel.h"
#include "core/GameController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/PointerRouter.h"

namespace Lexilink {
namespace {

using Json = Driver::Json;

class GameOnScreen {
public:
    explicit GameOnScreen(bool rasterise)
        : dataDir_(std::filesystem::temp_directory_path() / ("lexilink-frame-bench-" + std::to_string(::getpid()))) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::Platform::Options options;
        options.dataDirectory = dataDir_;
        options.seed = 1;
        platform_ = std::make_unique<engine::Platform>(std::move(options));
        std::unique_ptr<engine::Renderer> renderer;
        if (rasterise) renderer = engine::SdlRenderer::CreateOffscreen(540, 960);
        if (!renderer) renderer = std::make_unique<engine::NullRenderer>(540, 960);
        router_ = std::make_unique<engine::PointerRouter>(engine_);
        frames_ = std::make_unique<engine::FrameRenderer>(engine_, std::move(renderer));
        router_->SetScreenToWorld(
            [this](engine::Vec2 s) { return frames_->CurrentMapping().worldToScreen.Inverse().Apply(s); });
        RegisterGameScenes(engine_);
        engine_.scenes().LoadSceneNow("Main_Grid_English");
        driver_ = std::make_unique<Driver>(engine_, *router_, nullptr);
        RegisterGameCommands(*driver_);
        Command(R"({"cmd":"advance","seconds":3})");
        // A first start: the privacy notice and the first day's bonus come before play, where
        // this scene has them.
        for (const char* optional : {R"({"cmd":"tap","name":"ConfirmButton"})", R"({"cmd":"tap","name":"DailyBonusBox2"})",
                                     R"({"cmd":"advance","seconds":6})", R"({"cmd":"tap","name":"DailyBonusCollectButton"})",
                                     R"({"cmd":"advance","seconds":3})"})
            driver_->Handle(optional);
        Command(R"({"cmd":"tap","name":"PlayButton"})");
        Command(R"({"cmd":"advance","seconds":3})");
        const Json state = Command(R"({"cmd":"state"})");
        if (!state.contains("level") || state["level"].is_null() || state["level"]["wheel"].size() < 3)
            throw std::runtime_error("no level on the game screen: " + state.dump());
        for (const Json& letter : state["level"]["wheel"])
            wheel_.push_back({letter["x"].get<float>(), letter["y"].get<float>()});
    }
    ~GameOnScreen() {
        driver_.reset();
        frames_.reset();
        router_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    Json Command(const std::string& line) {
        Json answer = driver_->Handle(line);
        if (!answer.value("ok", false)) throw std::runtime_error(line + " → " + answer.dump());
        return answer;
    }

    // A finger on the first letter, the drag going on between the second and the third.
    void PressFirstLetter() { router_->PointerDown(wheel_[0]); }
    void DragTo(size_t letter) { router_->PointerMove(wheel_[letter]); }
    void Step() { engine_.Step(engine::kFrameTicks60); }
    static size_t SelectedLetters() {
        const GameController* game = GameController::Instance();
        const auto* wheel = game ? dynamic_cast<const LetterWheel*>(game->letterWheel) : nullptr;
        return wheel ? wheel->selectedLetterUIs.size() : 0;
    }

    // The first error the game logged, or empty.
    std::string FirstError() const {
        for (const engine::LogEntry& entry : log_.entries())
            if (entry.level == engine::LogLevel::Error) return entry.message;
        return {};
    }

private:
    std::filesystem::path dataDir_;
    engine::LogCapture log_;
    std::unique_ptr<engine::Platform> platform_;
    engine::Engine engine_;
    std::unique_ptr<engine::PointerRouter> router_;
    std::unique_ptr<engine::FrameRenderer> frames_;
    std::unique_ptr<Driver> driver_;
    std::vector<engine::Vec2> wheel_;
};

void MidDragFrame(benchmark::State& state, bool rasterise) {
    GameOnScreen game(rasterise);
    game.PressFirstLetter();
    game.DragTo(1);
    game.Step();
    if (GameOnScreen::SelectedLetters() != 2) {
        state.SkipWithError("the drag did not select the first two letters");
        return;
    }
    size_t next = 2;
    for (auto _ : state) {
        // Back and forth between two letters: each move selects or unselects one.
        game.DragTo(next);
        game.Step();
        next = next == 2 ? 1 : 2;
    }
    if (const std::string error = game.FirstError(); !error.empty()) state.SkipWithError(error.c_str());
}

void BM_GameScreenMidDragFrame(benchmark::State& state) { MidDragFrame(state, false); }
void BM_GameScreenMidDragFrameRasterised(benchmark::State& state) { MidDragFrame(state, true); }

BENCHMARK(BM_GameScreenMidDragFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameScreenMidDragFrameRasterised)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Lexilink

BENCHMARK_MAIN();
