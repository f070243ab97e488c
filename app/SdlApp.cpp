// The desktop app: a window (or the offscreen renderer of a headless run) and the frame loops
// that run the game on it until it quits.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>

#include "App.h"
#include "AppAssembly.h"
#include "Driver.h"
#include "StopSignals.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlMemory.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/window/SdlWindow.h"

namespace Lexilink {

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
    auto* sdlRenderer = dynamic_cast<engine::SdlRenderer*>(renderer.get());
    const bool vsync = sdlRenderer && sdlRenderer->vsync();

    AppAssembly app(options);
    if (window) {
        window->SetRouter(&app.router());
        app.AttachWindow(*window);
    }
    app.Start(std::move(renderer));

    FirstFrameReport report(out, options.reportFirstFrame);
    if (options.driver) {
        const std::unique_ptr<Driver> driver = app.MakeDriver(!options.nullRenderer);
        driver->SetStopCheck(StopSignals::Requested);
        driver->Run(in, out);
    } else if (window) {
        RunWindowFrames(app.engine(), *window, vsync, options, report);
    } else {
        RunHeadlessFrames(app.engine(), options, report);
    }

    if (options.screenshot && !app.frames().SaveScreenshot(*options.screenshot)) return 1;
    return 0;
}

}  // namespace Lexilink
