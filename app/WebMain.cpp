// The lexilink web app: the same game as the desktop's, started by web/index.html once its
// content is in place, its frames run from the browser's animation frame callback. The page's
// query options are the desktop's command line (see web/lexilink.js): `?driver` keeps virtual
// time for `Module.lexilinkCommand` alone, as the desktop's --driver does.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "AppAssembly.h"
#include "Driver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/WebGlRenderer.h"
#include "engine/window/WebWindow.h"

namespace Lexilink {

namespace {

// The running game. The page keeps it until the tab closes or the game quits; nothing outlives
// the page, so main returns while it runs on.
struct WebApp {
    AppOptions options;
    // The page's canvas and its input; it outlives the assembly, which unhooks it.
    std::unique_ptr<engine::WebWindow> window;
    std::unique_ptr<AppAssembly> app;
    std::unique_ptr<Driver> driver;
    double lastFrameMs = -1;
    long long framesRun = 0;
};

WebApp* g_webApp = nullptr;

// The screen the game draws on: WebGL on the page's canvas, or the null renderer when asked for
// (?null-renderer) or where the browser has no WebGL, so the game still runs and answers the
// driver's commands.
std::unique_ptr<engine::Renderer> OpenScreen(const AppOptions& options) {
    if (!options.nullRenderer) {
        if (auto renderer = engine::WebGlRenderer::Create("#canvas")) {
            renderer->Resize(options.width, options.height);
            return renderer;
        }
        engine::Log::Error("[WebMain] No WebGL on this page; the game runs without drawing");
    }
    return std::make_unique<engine::NullRenderer>(options.width, options.height);
}

void Shutdown() {
    if (!g_webApp) return;
    engine::Log::Info("[WebMain] The game has ended");
    // The assembly quits the game (saving on the way) before it is taken apart.
    g_webApp->driver.reset();
    g_webApp->app.reset();
    delete g_webApp;
    g_webApp = nullptr;
}

EM_BOOL RunFrame(double nowMs, void*) {
    if (!g_webApp) return EM_FALSE;
    WebApp& web = *g_webApp;
    engine::Engine& engine = web.app->engine();
    if (engine.quitRequested() || (web.options.frames && web.framesRun >= *web.options.frames)) {
        Shutdown();
        return EM_FALSE;
    }
    // Driven, virtual time moves only when a command asks for it.
    if (web.options.driver) return EM_TRUE;
    long long delta = engine::kFrameTicks60;
    if (web.lastFrameMs >= 0) {
        delta = static_cast<long long>((nowMs - web.lastFrameMs) * 1000.0);
        delta = std::clamp<long long>(delta, 0, 100'000);  // a stall (a hidden tab) must not leap the game forward
    }
    web.lastFrameMs = nowMs;
    engine.Step(delta);
    ++web.framesRun;
    return EM_TRUE;
}

}  // namespace

}  // namespace Lexilink

// The driver's command line (docs/driver.md) in, its JSON answer out; the page's
// Module.lexilinkCommand calls it on the main thread, between two frames. The answer stays valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexilink_command(const char* line) {
    static std::string answer;
    using Lexilink::g_webApp;
    if (!g_webApp || !g_webApp->driver) {
        answer = R"({"ok":false,"error":"the game is not running"})";
        return answer.c_str();
    }
    answer = g_webApp->driver->Handle(line ? line : "").dump();
    if (g_webApp->driver->quitRequested()) Lexilink::Shutdown();
    return answer.c_str();
}

int main(int argc, char** argv) {
    using namespace Lexilink;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<AppOptions> options = ParseAppOptions(args, &error);
    if (!options) {
        std::cerr << "lexilink: " << error << "\n" << AppUsage();
        return 2;
    }
    if (options->showVersion || options->showHelp) {
        std::cout << (options->showVersion ? std::string("lexilink ") + LEXILINK_VERSION_TEXT + "\n" : AppUsage());
        return 0;
    }
    if (options->screenshot) engine::Log::Warning("[WebMain] --screenshot is for the desktop; the page shows the frames");

    g_webApp = new WebApp{*options, nullptr, nullptr, nullptr};
    g_webApp->app = std::make_unique<AppAssembly>(*options);
    // Without the canvas the game still runs, for the driver's commands.
    g_webApp->window = engine::WebWindow::Open({}, &error);
    if (g_webApp->window) {
        g_webApp->window->SetRouter(&g_webApp->app->router());
        g_webApp->app->AttachWindow(*g_webApp->window);
    } else {
        engine::Log::Error("[WebMain] No window: " + error);
    }
    g_webApp->app->Start(OpenScreen(*options));
    // The screen follows the canvas's size from the first frame on.
    if (g_webApp->window) g_webApp->window->SetRenderer(&g_webApp->app->frames().renderer());
    g_webApp->driver = g_webApp->app->MakeDriver(!options->nullRenderer);

    EM_ASM({
        Module.lexilinkCommand = function(line) {
            return Module.ccall('lexilink_command', 'string', ['string'], [String(line)]);
        };
        if (typeof dispatchEvent === 'function' && typeof CustomEvent === 'function')
            dispatchEvent(new CustomEvent('lexilink-started'));
        if (Module.onLexilinkStarted) Module.onLexilinkStarted();
    });
    emscripten_request_animation_frame_loop(RunFrame, nullptr);
    return 0;
}
