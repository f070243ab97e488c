#include "AppAssembly.h"

#include <string>

#include "Driver.h"
#include "GameCommands.h"
#include "GameScenes.h"
#include "OnlineCommands.h"
#include "core/GameTexts.h"
#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/ProceduralPictures.h"
#include "engine/social/DynamicLinks.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace Lexilink {

namespace {

constexpr const char* kEmptyScene = "Empty";

void LoadStartScene(engine::Engine& engine, const AppOptions& options) {
    // A scene with nothing in it: the start while the game registers none, and the baseline
    // start-up figure of the executable itself (`--scene Empty`).
    if (!engine.scenes().HasBuilder(kEmptyScene)) engine.scenes().RegisterBuilder(kEmptyScene, [](engine::Scene&) {});
    std::string name = options.scene.empty() ? StartSceneName(engine) : options.scene;
    if (name.empty()) name = kEmptyScene;
    if (!engine.scenes().HasBuilder(name)) engine::Log::Error("[App] No scene named \"" + name + "\"");
    engine.scenes().LoadSceneNow(name);
}

// The advertising service shows test adverts inside the game; none when playing without adverts.
std::unique_ptr<engine::DesktopAdsSdk> StartAdverts(engine::Engine& engine, const AppOptions& options) {
    if (options.noAds) {
        engine::Log::Info("[App] Playing without adverts");
        return nullptr;
    }
    engine::DesktopAdsSdk::Settings adSettings = engine::DesktopAdsSdk::SettingsFromEnvironment();
    adSettings.font = SceneKit::kFont;
    return std::make_unique<engine::DesktopAdsSdk>(engine, adSettings);
}

}  // namespace

AppAssembly::AppAssembly(const AppOptions& options) : options_(options), router_(engine_) {
    // The player's game asks the system whether it is online; a driven run stays offline unless
    // told otherwise, so that a script plays the same on every machine.
    if (!options_.driver) platform_.device().SetReachabilityProbe(engine::Device::SystemIsOnline);
    engine::ProceduralPictures::RegisterStandard(engine::PictureLibrary::Shared());
}

void AppAssembly::AttachWindow(engine::FrameHooks& window) {
    window_ = &window;
    engine_.AddHooks(window_);
}

void AppAssembly::Start(std::unique_ptr<engine::Renderer> renderer) {
    frames_ = std::make_unique<engine::FrameRenderer>(engine_, std::move(renderer));
    router_.SetScreenToWorld(
        [frames = frames_.get()](engine::Vec2 s) { return frames->CurrentMapping().worldToScreen.Inverse().Apply(s); });

    // Back-end answers and other worker results reach the game at the start of each frame.
    engine_.AddHooks(&platform_.mainThreadQueue());
    for (const std::string& link : options_.links) engine::DynamicLinks::Shared().Receive(link);

    ads_ = StartAdverts(engine_, options_);
    // The languages' texts are read before any scene is built, as scenes keep views of them.
    GameTexts::Install(GameTexts::Load(platform_.paths().ContentFile(GameTexts::kFolder)));
    SceneServices services;
    services.ads = ads_.get();
    // The analytics service writes one JSON line per event into the data directory.
    services.analytics =
        std::make_shared<engine::JsonLinesAnalytics>(platform_.paths().DataFile(engine::JsonLinesAnalytics::kFileName));
    RegisterGameScenes(engine_, services);
    LoadStartScene(engine_, options_);
}

std::unique_ptr<Driver> AppAssembly::MakeDriver(bool drawing) {
    auto driver = std::make_unique<Driver>(engine_, router_, drawing ? frames_.get() : nullptr);
    driver->SetScreen(&frames_->renderer());
    RegisterGameCommands(*driver);
    RegisterOnlineCommands(*driver);
    return driver;
}

AppAssembly::~AppAssembly() {
    if (!engine_.quitRequested()) engine_.Quit();
    // The adverts' elements went with the scenes; the service goes before the engine.
    ads_.reset();
    if (window_) engine_.RemoveHooks(window_);
    engine_.RemoveHooks(&platform_.mainThreadQueue());
    engine::AudioDevice::Close();
}

}  // namespace Lexilink
