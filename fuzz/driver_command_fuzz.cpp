// The driver's command parser: any bytes as one command line, answered by a driver with every
// command registered, on the game's start scene. Every answer must be one JSON object with "ok".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Driver.h"
#include "FuzzSupport.h"
#include "GameCommands.h"
#include "GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/PointerRouter.h"

using namespace Lexilink;

namespace {

struct Game {
    Game() {
        fuzzing::QuietLog();
        engine::Platform::Options options;
        options.dataDirectory = fuzzing::ScratchDirectory() / "data";
        options.seed = 1;
        platform = std::make_unique<engine::Platform>(std::move(options));
        engine = std::make_unique<engine::Engine>();
        router = std::make_unique<engine::PointerRouter>(*engine);
        frames = std::make_unique<engine::FrameRenderer>(*engine, std::make_unique<engine::NullRenderer>(540, 960));
        RegisterGameScenes(*engine);
        engine->scenes().LoadSceneNow(StartSceneName(*engine));
        // Screenshots would write wherever the input says; the driver here has no renderer.
        driver = std::make_unique<Driver>(*engine, *router, nullptr);
        RegisterGameCommands(*driver);
    }
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::PointerRouter> router;
    std::unique_ptr<engine::FrameRenderer> frames;
    std::unique_ptr<Driver> driver;
};

// Commands slow by design (hundreds of levels of play, a scene load, hours of game time) would
// only make the fuzzer report time-outs; their field checks are still reached with values that
// keep them short.
bool SlowByDesign(const std::string& line) {
    const auto command = Driver::Json::parse(line, nullptr, false);
    if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string()) return false;
    const std::string name = command["cmd"].get<std::string>();
    const auto number = [&command](const char* field) {
        return command.contains(field) && command[field].is_number() ? command[field].get<double>() : 0.0;
    };
    if (name == "autoplay") return number("levels") >= 1;
    if (name == "advance") return number("seconds") > 0.5;
    if (name == "load_scene") return command.contains("name") && command["name"].is_string();
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    const std::string input(reinterpret_cast<const char*>(data), size);
    // One line per command: the driver reads up to the first line break.
    const std::string line = input.substr(0, input.find('\n'));
    if (SlowByDesign(line)) return 0;
    const Driver::Json answer = game.driver->Handle(line);
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean())
        fuzzing::Fail("an answer without \"ok\"");
    (void)answer.dump(-1, ' ', false, Driver::Json::error_handler_t::replace);
    return 0;
}
