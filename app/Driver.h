// The headless driver: one JSON command per line in, one JSON answer per line out.
// Commands are named handlers in a registry, so a new command is one Register call:
//
//   driver.Register("coins", [](const Driver::Json& cmd, Driver& d) { return Driver::Json{{"coins", 5}}; });
//
// Every answer carries "ok"; a handler reports a bad command by throwing DriverError, which
// answers {"ok":false,"error":"…"}, and the driver goes on. The command list is in docs/driver.md.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class Element;
class Engine;
class FrameRenderer;
class PointerRouter;
class Renderer;
}  // namespace engine

namespace Lexilink {

class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    using Json = nlohmann::ordered_json;
    using Handler = std::function<Json(const Json& command, Driver& driver)>;

    // The renderer may be null (no screenshots then).
    Driver(engine::Engine& engine, engine::PointerRouter& router, engine::FrameRenderer* renderer);

    void Register(const std::string& name, Handler handler);
    std::vector<std::string> commandNames() const;

    // Answers one command line.
    Json Handle(const std::string& line);
    // Reads commands until end of input or "quit"; returns the number of failed commands.
    int Run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }
    // Asked between commands and during long ones (advance, autoplay): once it answers true the
    // command under way ends with an error and no further command is read.
    void SetStopCheck(std::function<bool()> check) { stopCheck_ = std::move(check); }
    bool StopRequested() const { return stopCheck_ && stopCheck_(); }
    // Advances virtual time a second at a time, ending with DriverError when a stop is asked.
    void Advance(double seconds);

    engine::Engine& engine() { return engine_; }
    engine::PointerRouter& router() { return router_; }
    engine::FrameRenderer* renderer() { return renderer_; }
    // The renderer whose output size is the screen's, for `resize` (also without drawing).
    void SetScreen(engine::Renderer* screen) { screen_ = screen; }
    engine::Renderer* screen() { return screen_; }

    // Helpers for handlers: typed fields that throw DriverError when missing or mistyped.
    static double NumberField(const Json& command, const char* field);
    static std::string StringField(const Json& command, const char* field);
    // A screen coordinate: a number a float holds (beyond ±3.4e38 it would become infinite).
    static float CoordinateField(const Json& command, const char* field);
    // The first active element with that name in drawing order whose centre shows on the screen,
    // else the first active one of that name, or nullptr.
    engine::Element* FindActive(const std::string& name) const;
    // The element's rectangle on the screen (bounds of its corners), in pixels.
    struct ScreenRect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    ScreenRect ScreenRectOf(const engine::Element& element) const;
    // A point of the element's own space (pivot at the origin, y up) on the screen.
    engine::Vec2 ToScreen(const engine::Element& element, engine::Vec2 local) const;

private:
    void RegisterStandardCommands();

    engine::Engine& engine_;
    engine::PointerRouter& router_;
    engine::FrameRenderer* renderer_;
    engine::Renderer* screen_ = nullptr;
    std::map<std::string, Handler> handlers_;
    bool quit_ = false;
    std::function<bool()> stopCheck_;
};

}  // namespace Lexilink
