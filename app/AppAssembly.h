// The running game put together the same way on every platform: the platform services, the
// engine, input routing, the frame renderer, adverts, the languages' texts, analytics and the
// scenes, started in the start scene. The desktop's and the web's app differ only in the screen
// they open and in who runs the frames.
#pragma once

#include <memory>

#include "App.h"
#include "engine/ads/DesktopAdsSdk.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/PointerRouter.h"

namespace Lexilink {

class Driver;

class AppAssembly {
public:
    // The platform, the engine with the standard pictures, and the pointer router.
    explicit AppAssembly(const AppOptions& options);
    // Quits the game if it still runs, then takes it apart in the order the services need.
    ~AppAssembly();
    AppAssembly(const AppAssembly&) = delete;
    AppAssembly& operator=(const AppAssembly&) = delete;

    // A window's frame hooks (its input into router(), its drawing), before Start.
    void AttachWindow(engine::FrameHooks& window);
    // Draws with `renderer` from now on; brings in worker results, the links that opened the app,
    // adverts, texts, analytics and the scenes, and loads the start scene.
    void Start(std::unique_ptr<engine::Renderer> renderer);

    // The driver of this game with every command registered; `drawing` false: no screenshots.
    std::unique_ptr<Driver> MakeDriver(bool drawing);

    engine::Platform& platform() { return platform_; }
    engine::Engine& engine() { return engine_; }
    engine::PointerRouter& router() { return router_; }
    engine::FrameRenderer& frames() { return *frames_; }

private:
    AppOptions options_;
    engine::Platform platform_;
    engine::Engine engine_;
    engine::PointerRouter router_;
    engine::FrameHooks* window_ = nullptr;
    std::unique_ptr<engine::FrameRenderer> frames_;
    std::unique_ptr<engine::DesktopAdsSdk> ads_;
};

}  // namespace Lexilink
