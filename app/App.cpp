#include "App.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <thread>

#include "Driver.h"
#include "GameCommands.h"
#include "GameScenes.h"
#include "OnlineCommands.h"
#include "StopSignals.h"
#include "core/GameTexts.h"
#include "engine/ads/DesktopAdsSdk.h"
#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/window/SdlWindow.h"
#include "engine/render/FrameRenderer.h"
#include "engine/platform/SdlMemory.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/ProceduralPictures.h"
#include "engine/render/SdlRenderer.h"
#include "engine/social/DynamicLinks.h"
#include "engine/ui/PointerRouter.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace Lexilink {

namespace {

constexpr const char* kEmptyScene = "Empty";

bool ParseCount(const std::string& text, long long& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseCount(text.substr(0, x), a) || !ParseCount(text.substr(x + 1), b)) return false;
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

void LoadStartScene(engine::Engine& engine, const AppOptions& options) {
    // A scene with nothing in it: the start while the game registers none, and the baseline
    // start-up figure of the executable itself (`--scene Empty`).
    if (!engine.scenes().HasBuilder(kEmptyScene)) engine.scenes().RegisterBuilder(kEmptyScene, [](engine::Scene&) {});
    std::string name = options.scene.empty() ? StartSceneName(engine) : options.scene;
    if (name.empty()) name = kEmptyScene;
    if (!engine.scenes().HasBuilder(name)) engine::Log::Error("[App] No scene named \"" + name + "\"");
    engine.scenes().LoadSceneNow(name);
}

}  // namespace

std::string AppUsage() {
    return "usage: lexilink [--headless] [--driver] [--screenshot PATH] [--frames N] [--size WxH] [--scene NAME] "
           "[--null-renderer] [--no-ads] [--report-first-frame] [--version] [lexilink://…]\n"
           "  --headless         run without a window, on the offscreen renderer\n"
           "  --driver           read JSON commands on standard input, answer on standard output (implies --headless)\n"
           "  --screenshot PATH  write the last frame to a PNG file and exit (after --frames N, default 1)\n"
           "  --frames N         run N frames and exit\n"
           "  --size WxH         screen size in pixels (default 540x960)\n"
           "  --scene NAME       start in this scene\n"
           "  --null-renderer    headless without drawing (no screenshots)\n"
           "  --no-ads           play without adverts (also LEXILINK_NO_ADS=1)\n"
           "  --report-first-frame  print \"first frame drawn at <microseconds since 1970>\" once it is drawn, then the CPU\n"
           "                        time used until then (\"first frame CPU <us> us on the main thread, <us> us in the process\")\n"
           "  lexilink://…       a dynamic link that opened the app\n";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error) {
    AppOptions o;
    auto fail = [&](const std::string& message) -> std::optional<AppOptions> {
        if (error) *error = message;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--driver") {
            o.driver = o.headless = true;
        } else if (a == "--null-renderer") {
            o.nullRenderer = o.headless = true;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--report-first-frame") {
            o.reportFirstFrame = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--screenshot") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--screenshot needs a file path");
            o.screenshot = *v;
        } else if (a == "--frames") {
            const std::string* v = value();
            long long n = 0;
            if (!v || !ParseCount(*v, n)) return fail("--frames needs a whole number of frames");
            o.frames = n;
        } else if (a == "--size") {
            const std::string* v = value();
            if (!v || !ParseSize(*v, o.width, o.height)) return fail("--size needs WIDTHxHEIGHT (16..8192), e.g. 540x960");
        } else if (a == "--scene") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--scene needs a scene name");
            o.scene = *v;
        } else if (engine::DynamicLinks::IsAppLink(a)) {
            o.links.push_back(a);
        } else {
            return fail("unknown option " + a);
        }
    }
    if (o.screenshot && o.nullRenderer) return fail("--screenshot needs pixels; drop --null-renderer");
    if (const char* noAds = std::getenv("LEXILINK_NO_ADS"); noAds && std::string_view(noAds) == "1") o.noAds = true;
    return o;
}

namespace {

// Opens the window, or the offscreen (or null) renderer of a headless run. Answers the exit code
// to end with when neither can be had, else 0.
int OpenScreen(const AppOptions& options, std::unique_ptr<engine::SdlWindow>& window,
               std::unique_ptr<engine::Renderer>& renderer) {
    if (options.headless) {
        if (options.nullRenderer) {
            renderer = std::make_unique<engine::NullRenderer>(options.width, options.height);
            return 0;
        }
        renderer = engine::SdlRenderer::CreateOffscreen(options.width, options.height);
        return renderer ? 0 : 1;
    }
    std::string reason;
    window = engine::SdlWindow::Open({options.width, options.height, "Lexilink", true}, &reason);
    if (!window) {
        std::cerr << "lexilink: cannot open a window (" << reason
                  << "); run without one: lexilink --headless [--frames N] [--screenshot PATH] [--driver]\n";
        return 2;
    }
    renderer = window->CreateRenderer(true);
    return renderer ? 0 : 1;
}

// The desktop's advertising service shows test adverts inside the game; none when playing
// without adverts.
std::unique_ptr<engine::DesktopAdsSdk> StartAdverts(engine::Engine& engine, const AppOptions& options) {
    if (options.noAds) {
        engine::Log::Info("[App] Playing without adverts");
        return nullptr;
    }
    engine::DesktopAdsSdk::Settings adSettings = engine::DesktopAdsSdk::SettingsFromEnvironment();
    adSettings.font = SceneKit::kFont;
    return std::make_unique<engine::DesktopAdsSdk>(engine, adSettings);
}

// Says once, on the app's output, when the first frame has been drawn (`--report-first-frame`).
class FirstFrameReport {
public:
    FirstFrameReport(std::ostream& out, bool wanted) : out_(out), pending_(wanted) {}
    void FrameDrawn() {
        if (!pending_) return;
        pending_ = false;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        out_ << "first frame drawn at " << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << std::endl;
        // The CPU time spent so far, which a busy host moves far less than the moment itself.
        out_ << "first frame CPU " << CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID) << " us on the main thread, "
             << CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID) << " us in the process" << std::endl;
    }

private:
    static long long CpuMicroseconds(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
    }

    std::ostream& out_;
    bool pending_;
};

// Headless frames at 60 a second of virtual time: as many as asked, or open-ended at real pace.
void RunHeadlessFrames(engine::Engine& engine, const AppOptions& options, FirstFrameReport& report) {
    const long long count = options.frames.value_or(options.screenshot ? 1 : -1);
    const auto period = std::chrono::microseconds(engine::kFrameTicks60);
    auto next = std::chrono::steady_clock::now();
    for (long long i = 0; (count < 0 || i < count) && !engine.quitRequested() && !StopSignals::Requested(); ++i) {
        engine.Step(engine::kFrameTicks60);
        report.FrameDrawn();
        if (count < 0) {  // running open-ended: keep to real time instead of spinning
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
}

// The window's frames on the wall clock, until the window closes or the game quits.
void RunWindowFrames(engine::Engine& engine, engine::SdlWindow& window, bool vsync, const AppOptions& options,
                     FirstFrameReport& report) {
    const int refresh = window.refreshRate();
    const auto minPeriod = std::chrono::microseconds(1'000'000 / std::max(refresh, 30));
    auto last = std::chrono::steady_clock::now();
    for (long long i = 0; !engine.quitRequested() && !window.closeRequested() && !StopSignals::Requested(); ++i) {
        if (options.frames && i >= *options.frames) break;
        const auto now = std::chrono::steady_clock::now();
        auto delta = std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
        last = now;
        delta = std::clamp<long long>(delta, 0, 100'000);  // a stall must not leap the game forward
        engine.Step(i == 0 ? engine::kFrameTicks60 : delta);
        report.FrameDrawn();
        if (!vsync) std::this_thread::sleep_until(now + minPeriod);
    }
}

// `frames` draws the screenshots (null without pixels); `screen` is the renderer whose size is
// the screen's, drawing or not.
void RunDriver(engine::Engine& engine, engine::PointerRouter& router, engine::FrameRenderer* frames,
               engine::Renderer& screen, std::istream& in, std::ostream& out) {
    Driver driver(engine, router, frames);
    driver.SetStopCheck(StopSignals::Requested);
    driver.SetScreen(&screen);
    RegisterGameCommands(driver);
    RegisterOnlineCommands(driver);
    driver.Run(in, out);
}

}  // namespace

int RunApp(const AppOptions& options, std::istream& in, std::ostream& out) {
    if (options.showVersion) {
        out << "lexilink " << LEXILINK_VERSION_TEXT << "\n";
        return 0;
    }
    if (options.showHelp) {
        out << AppUsage();
        return 0;
    }
    engine::InstallSdlAllocator();
    if (options.headless) engine::AudioDevice::ChooseSilentDriver();

    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::Renderer> renderer;
    if (const int failed = OpenScreen(options, window, renderer)) return failed;

    engine::Platform platform;
    // The player's game asks the system whether it is online; a driven run stays offline unless
    // told otherwise, so that a script plays the same on every machine.
    if (!options.driver) platform.device().SetReachabilityProbe(engine::Device::SystemHasNetworkRoute);
    engine::Engine engine;
    engine::ProceduralPictures::RegisterStandard(engine::PictureLibrary::Shared());
    auto* sdlRenderer = dynamic_cast<engine::SdlRenderer*>(renderer.get());
    const bool vsync = sdlRenderer && sdlRenderer->vsync();
    engine::PointerRouter router(engine);
    if (window) {
        window->SetRouter(&router);
        engine.AddHooks(window.get());
    }
    engine::FrameRenderer frames(engine, std::move(renderer));
    router.SetScreenToWorld([&frames](engine::Vec2 s) { return frames.CurrentMapping().worldToScreen.Inverse().Apply(s); });

    // Back-end answers and other worker results reach the game at the start of each frame.
    engine.AddHooks(&platform.mainThreadQueue());
    for (const std::string& link : options.links) engine::DynamicLinks::Shared().Receive(link);

    std::unique_ptr<engine::DesktopAdsSdk> ads = StartAdverts(engine, options);
    // The languages' texts are read before any scene is built, as scenes keep views of them.
    GameTexts::Install(GameTexts::Load(platform.paths().ContentFile(GameTexts::kFolder)));
    SceneServices services;
    services.ads = ads.get();
    // The analytics service writes one JSON line per event into the data directory.
    services.analytics =
        std::make_shared<engine::JsonLinesAnalytics>(platform.paths().DataFile(engine::JsonLinesAnalytics::kFileName));
    RegisterGameScenes(engine, services);
    LoadStartScene(engine, options);

    FirstFrameReport report(out, options.reportFirstFrame);
    if (options.driver) RunDriver(engine, router, options.nullRenderer ? nullptr : &frames, frames.renderer(), in, out);
    else if (window) RunWindowFrames(engine, *window, vsync, options, report);
    else RunHeadlessFrames(engine, options, report);

    int exitCode = 0;
    if (options.screenshot && !frames.SaveScreenshot(*options.screenshot)) exitCode = 1;
    if (!engine.quitRequested()) engine.Quit();
    // The adverts' elements went with the scenes; the service goes before the engine.
    ads.reset();
    if (window) engine.RemoveHooks(window.get());
    engine.RemoveHooks(&platform.mainThreadQueue());
    engine::AudioDevice::Close();
    return exitCode;
}

}  // namespace Lexilink
