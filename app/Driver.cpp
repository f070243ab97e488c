/*
 * Turns each line of JSON into a call of a named handler and each result into one line of JSON.
 * Run reads the lines and passes them to Handle, which parses, looks the name up in handlers_ and
 * converts exceptions to failed answers, so handlers simply throw. The driver only refers to the
 * engine, router and renderers it is given, so they must outlive it. Taps, searches and listings
 * share one geometry: ScreenRectOf gives pixels, and the router tells what a press there would
 * hit.
 */
#include "Driver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerRouter.h"

namespace Lexilink {

using engine::Element;
using engine::Vec2;

namespace {
// One driver step may not run away with the machine: an hour of virtual time at most.
constexpr double kMaxAdvanceSeconds = 3600.0;

// Depth first, parents before children. An inactive or doomed element cuts off its whole subtree.
// The visitor cannot stop the walk, so one that has its answer must return early itself, as
// FindActive does.
void Walk(const Element& e, const std::function<void(const Element&)>& visit) {
    if (!e.activeInHierarchy() || e.isMarkedForDestroy()) return;
    visit(e);
    for (const auto& child : e.children()) Walk(*child, visit);
}

std::string PathOf(const Element& e) {
    std::string path = e.name();
    // The topmost element has no parent and is left out: Play under Menu under the root gives
    // "Menu/Play".
    for (const Element* p = e.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}
}  // namespace

Driver::Driver(engine::Engine& engine, engine::PointerRouter& router, engine::FrameRenderer* renderer)
    : engine_(engine), router_(router), renderer_(renderer) {
    // These go in first, so a later Register under one of their names replaces the built-in
    // command.
    RegisterStandardCommands();
}

void Driver::Register(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

std::vector<std::string> Driver::commandNames() const {
    std::vector<std::string> names;
    // The map is ordered by key, so names come out sorted, not in order of registration.
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    return names;
}

double Driver::NumberField(const Json& command, const char* field) {
    auto it = command.find(field);
    // Checked before get, whose own error would not name the field. A string such as "5" is
    // refused too.
    if (it == command.end() || !it->is_number()) throw DriverError(std::string("\"") + field + "\" must be a number");
    const double v = it->get<double>();
    // NaN compares false with any bound, so range checks like the one in the advance command would
    // let it through.
    if (!std::isfinite(v)) throw DriverError(std::string("\"") + field + "\" must be finite");
    return v;
}

float Driver::CoordinateField(const Json& command, const char* field) {
    const double v = NumberField(command, field);
    // Tested as a double, before the cast: 1e39 is a valid double but lies outside float's range.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        throw DriverError(std::string("\"") + field + "\" must be a screen coordinate within ±3.4e38");
    return static_cast<float>(v);
}

std::string Driver::StringField(const Json& command, const char* field) {
    auto it = command.find(field);
    if (it == command.end() || !it->is_string()) throw DriverError(std::string("\"") + field + "\" must be a string");
    return it->get<std::string>();
}

// Goes from local to world through the element's transform, then from world to pixels. Without a
// renderer the mapping comes from the engine's screen size, so coordinates work in runs that draw
// nothing.
Vec2 Driver::ToScreen(const Element& element, Vec2 local) const {
    const engine::ScreenMapping m = renderer_ ? renderer_->MappingOf(element)
                                              : engine::FrameRenderer::DefaultMapping(engine_.screenWidth(), engine_.screenHeight());
    return m.worldToScreen.Apply(element.TransformPoint(local));
}

// Maps all four corners and takes their extremes, so a rotated element yields the upright box
// around it and a mapping that flips an axis needs no special case.
Driver::ScreenRect Driver::ScreenRectOf(const Element& element) const {
    Vec2 corners[4];
    element.GetWorldCorners(corners);
    const engine::ScreenMapping m = renderer_ ? renderer_->MappingOf(element)
                                              : engine::FrameRenderer::DefaultMapping(engine_.screenWidth(), engine_.screenHeight());
    // Inverted bounds, so the first corner replaces them. Corners spanning (10, 20) to (110, 60)
    // end as x 10, y 20, width 100, height 40.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2& c : corners) {
        const Vec2 s = m.worldToScreen.Apply(c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Element* Driver::FindActive(const std::string& name) const {
    // A screen that slid away stays active beside the one showing, with elements of the same
    // names (each screen has its back button); the one a player can see is meant, and of those
    // the one a tap at its centre reaches (a popup's back button over the screen's).
    const Element* first = nullptr;
    const Element* showing = nullptr;
    const Element* reachable = nullptr;
    const float width = static_cast<float>(engine_.screenWidth()), height = static_cast<float>(engine_.screenHeight());
    for (engine::Scene* scene : engine_.scenes().loadedScenes())
        Walk(scene->root(), [&](const Element& e) {
            // Walk goes on after a reachable match is found; the remaining elements drop out here.
            if (reachable || e.name() != name) return;
            if (!first) first = &e;
            const ScreenRect r = ScreenRectOf(e);
            const float x = r.x + r.width * 0.5f, y = r.y + r.height * 0.5f;
            // Right and bottom edges are exclusive: on a screen 1080 wide, a centre at x = 1080 is
            // off it. A match that fails here can still be returned as the first one.
            if (x < 0 || x >= width || y < 0 || y >= height || engine::CanvasGroup::EffectiveAlpha(e) <= 0) return;
            if (!showing) showing = &e;
            if (router_.TargetAt({x, y}) == &e) reachable = &e;
        });
    // Best match wins: reachable, then showing, then merely active, and null if the name was not
    // met. The cast is needed because Walk hands out const references.
    return const_cast<Element*>(reachable ? reachable : showing ? showing : first);
}

// Parse errors and standard exceptions from handlers become answers here, so a bad command does
// not end Run's loop.
Driver::Json Driver::Handle(const std::string& line) {
    Json command;
    try {
        command = Json::parse(line);
    } catch (const std::exception& e) {
        return Json{{"ok", false}, {"error", std::string("not JSON: ") + e.what()}};
    }
    if (!command.is_object()) return Json{{"ok", false}, {"error", "a command is a JSON object"}};
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) return Json{{"ok", false}, {"error", "missing \"cmd\""}};
    auto handler = handlers_.find(cmd->get<std::string>());
    if (handler == handlers_.end()) return Json{{"ok", false}, {"error", "unknown command \"" + cmd->get<std::string>() + "\""}};
    try {
        Json answer = handler->second(command, *this);
        // A handler that returns something other than an object, null for instance, has succeeded
        // with nothing to report.
        if (!answer.is_object()) answer = Json::object();
        Json out{{"ok", true}};
        // A handler's own "ok" is dropped: success is decided by its not having thrown.
        for (auto& [key, value] : answer.items())
            if (key != "ok") out[key] = value;
        return out;
    } catch (const DriverError& e) {
        // DriverError is itself a std::exception, so this catch must stand first, or its message
        // would get the "command failed" prefix.
        return Json{{"ok", false}, {"error", e.what()}};
    } catch (const std::exception& e) {
        return Json{{"ok", false}, {"error", std::string("command failed: ") + e.what()}};
    }
}

void Driver::Advance(double seconds) {
    // Past the first seconds of one advance, frames are stepped without being drawn: only the
    // state at the end is looked at (a screenshot draws the frame anew), and the software
    // rasteriser takes about half a second for each second of the game screen, so an hour took
    // half an hour. Shorter advances draw every frame, as the frame times measured over them expect.
    constexpr double kDrawnSeconds = 10.0;
    // A guard rather than code after the loop: its destructor also runs when a stop request
    // throws, so drawing comes back on and the final state is drawn. With no renderer, or drawing
    // already off, frames is null and the setting is left alone.
    struct DrawAtTheEnd {
        engine::FrameRenderer* frames;
        engine::Engine& engine;
        bool skipped = false;
        ~DrawAtTheEnd() {
            if (!skipped) return;
            frames->SetDrawing(true);
            frames->Draw(engine);
        }
    } drawAtTheEnd{renderer_ && renderer_->drawing() ? renderer_ : nullptr, engine_};
    double stepped = 0;
    // 2.5 seconds go as 1, 1 and 0.5, with a stop request looked for before each. Zero runs no
    // step.
    for (double left = seconds; left > 0; left -= 1.0, stepped += 1.0) {
        if (StopRequested()) throw DriverError("the process was asked to end");
        // An advance of 10 seconds is drawn throughout; one of 11 switches drawing off before its
        // eleventh step.
        if (stepped >= kDrawnSeconds && drawAtTheEnd.frames && !drawAtTheEnd.skipped) {
            drawAtTheEnd.frames->SetDrawing(false);
            drawAtTheEnd.skipped = true;
        }
        engine_.Advance(std::min(left, 1.0));
    }
}

int Driver::Run(std::istream& in, std::ostream& out) {
    int failures = 0;
    std::string line;
    // The flags are tested before getline, so after a quit or a stop request no further line is
    // taken from the input.
    while (!quit_ && !StopRequested() && std::getline(in, line)) {
        // Blank lines get no answer and are not failures, so a sender must not wait for one.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const Json answer = Handle(line);
        if (!answer.value("ok", false)) ++failures;
        // Invalid UTF-8 is replaced, as the default would throw here, outside Handle's catch
        // blocks. Without indentation the answer stays on one line.
        out << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        // A sender on a pipe may wait for this answer before it writes its next command.
        out.flush();
    }
    return failures;
}

void Driver::RegisterStandardCommands() {
    Register("advance", [](const Json& c, Driver& d) {
        const double seconds = NumberField(c, "seconds");
        if (seconds < 0 || seconds > kMaxAdvanceSeconds) throw DriverError("\"seconds\" must be between 0 and 3600");
        // Taken before advancing, so the answer counts this command's frames and not the total.
        const auto before = d.engine().time().frameCount();
        d.Advance(seconds);
        return Json{{"frames", d.engine().time().frameCount() - before}, {"time", d.engine().time().unscaledTime()}};
    });

    Register("pointer", [](const Json& c, Driver& d) {
        const std::string action = StringField(c, "action");
        // Read before the action is looked at, so "up" needs x and y as well.
        const Vec2 p{CoordinateField(c, "x"), CoordinateField(c, "y")};
        if (action == "down")
            d.router().PointerDown(p);
        else if (action == "move")
            d.router().PointerMove(p);
        else if (action == "up")
            d.router().PointerUp(p);
        else
            throw DriverError("\"action\" must be \"down\", \"move\" or \"up\"");
        Element* pressed = d.router().pressed();
        return Json{{"pressed", pressed ? Json(pressed->name()) : Json(nullptr)}};
    });

    // As the window hands them over: a named key, or text as the keyboard layout typed it.
    Register("key", [](const Json& c, Driver& d) {
        const bool hasKey = c.contains("key"), hasText = c.contains("text");
        // Equal flags mean that both or neither were given.
        if (hasKey == hasText) throw DriverError("give either \"key\" (a key name) or \"text\"");
        engine::KeyPress press;
        if (hasText) {
            press.text = StringField(c, "text");
            if (press.text.empty()) throw DriverError("\"text\" is empty");
        } else {
            static const std::pair<const char*, engine::KeyPress::Key> kNames[] = {
                {"Backspace", engine::KeyPress::Key::Backspace}, {"Enter", engine::KeyPress::Key::Enter},
                {"Escape", engine::KeyPress::Key::Escape},       {"Space", engine::KeyPress::Key::Space},
                {"Tab", engine::KeyPress::Key::Tab},             {"Left", engine::KeyPress::Key::Left},
                {"Right", engine::KeyPress::Key::Right},         {"Up", engine::KeyPress::Key::Up},
                {"Down", engine::KeyPress::Key::Down}};
            const std::string name = StringField(c, "key");
            bool known = false;
            // Names match exactly, case included: "enter" is unknown.
            for (const auto& [keyName, key] : kNames)
                if (name == keyName) press.key = key, known = true;
            if (!known)
                throw DriverError("unknown key \"" + name +
                                  "\" (Backspace, Enter, Escape, Space, Tab, Left, Right, Up or Down)");
        }
        if (c.contains("shift")) {
            if (!c["shift"].is_boolean()) throw DriverError("\"shift\" must be true or false");
            press.shift = c["shift"].get<bool>();
        }
        return Json{{"handled", d.router().SendKey(press)}};
    });

    Register("tap", [](const Json& c, Driver& d) {
        Vec2 p;
        if (c.contains("name")) {
            // A name wins over x and y when both are given.
            const std::string name = StringField(c, "name");
            Element* e = d.FindActive(name);
            if (!e) throw DriverError("no active element named \"" + name + "\"");
            const ScreenRect r = d.ScreenRectOf(*e);
            p = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        } else {
            p = {CoordinateField(c, "x"), CoordinateField(c, "y")};
        }
        // Asked before the press, because the tap may close or move what lies under it.
        Element* target = d.router().TargetAt(p);
        d.router().PointerDown(p);
        d.router().PointerUp(p);
        return Json{{"x", p.x}, {"y", p.y}, {"target", target ? Json(target->name()) : Json(nullptr)}};
    });

    Register("elements", [](const Json&, Driver& d) {
        Json list = Json::array();
        for (engine::Scene* scene : d.engine().scenes().loadedScenes())
            Walk(scene->root(), [&](const Element& e) {
                // Roots and nameless elements are not listed, but their children are still walked.
                if (e.name().empty() || &e == &scene->root()) return;
                if (engine::CanvasGroup::EffectiveAlpha(e) <= 0) return;
                const ScreenRect r = d.ScreenRectOf(e);
                if (r.width <= 0 || r.height <= 0) return;
                list.push_back(Json{{"name", e.name()}, {"path", PathOf(e)}, {"x", r.x}, {"y", r.y},
                                    {"width", r.width}, {"height", r.height},
                                    {"interactable", d.router().TargetAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f}) == &e}});
            });
        return Json{{"elements", list}};
    });

    Register("screenshot", [](const Json& c, Driver& d) {
        const std::string path = StringField(c, "path");
        if (!d.renderer()) throw DriverError("no renderer: screenshots need the offscreen renderer");
        if (!d.renderer()->SaveScreenshot(path)) throw DriverError("cannot write a screenshot to " + path);
        return Json{{"path", path}, {"width", d.renderer()->renderer().width()}, {"height", d.renderer()->renderer().height()}};
    });

    Register("resize", [](const Json& c, Driver& d) {
        const double width = NumberField(c, "width"), height = NumberField(c, "height");
        // Checked as doubles, so 100.5 is refused rather than cut to 100 by the cast below.
        if (width != std::floor(width) || height != std::floor(height) || width < 16 || height < 16 || width > 8192 ||
            height > 8192)
            throw DriverError("\"width\" and \"height\" must be whole numbers of pixels from 16 to 8192");
        // A screen given through SetScreen goes before the frame renderer's own, so resizing also
        // works without drawing.
        engine::Renderer* screen = d.screen() ? d.screen() : d.renderer() ? &d.renderer()->renderer() : nullptr;
        if (!screen) throw DriverError("no screen to resize");
        engine::Renderer& renderer = *screen;
        if (!renderer.Resize(static_cast<int>(width), static_cast<int>(height)))
            throw DriverError("the renderer cannot take that size");
        // The engine takes the size as the next frame begins; until then the screen keeps its old one.
        return Json{{"width", renderer.width()}, {"height", renderer.height()}};
    });

    Register("pause", [](const Json&, Driver& d) {
        d.router().CancelAll();
        d.engine().SetPaused(true);
        return Json::object();
    });
    Register("resume", [](const Json&, Driver& d) {
        d.engine().SetPaused(false);
        return Json::object();
    });
    Register("quit", [](const Json&, Driver& d) {
        // Only a flag: Run still writes this command's answer, then leaves its loop.
        d.quit_ = true;
        return Json::object();
    });
    Register("commands", [](const Json&, Driver& d) { return Json{{"commands", d.commandNames()}}; });

    Register("frames", [](const Json& c, Driver& d) {
        bool clear = false;
        if (c.contains("clear")) {
            if (!c["clear"].is_boolean()) throw DriverError("\"clear\" must be true or false");
            clear = c["clear"].get<bool>();
        }
        engine::FrameTimes& times = d.engine().frameTimes();
        auto summary = [](const engine::FrameTimes::Summary& s) {
            return Json{{"medianMs", s.medianMs}, {"p99Ms", s.p99Ms}, {"maxMs", s.maxMs}, {"maxFrame", s.maxFrame}};
        };
        Json answer{{"count", times.Cpu().count}, {"cpu", summary(times.Cpu())}, {"wall", summary(times.Wall())},
                    {"frame", d.engine().time().frameCount()}};
        // Cleared after the answer is built, so this answer still covers the frames up to now.
        if (clear) times.Clear();
        return answer;
    });
}

}  // namespace Lexilink
