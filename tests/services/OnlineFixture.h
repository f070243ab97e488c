// A game platform and engine talking to the development back-end on a free loopback port.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "DevBackend.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempDir.h"
#include "services/PlayFabLogin.h"

namespace Lexilink::testing {

class OnlineFixture : public ::testing::Test {
protected:
    OnlineFixture() {
        StartPlatform();
        backend = std::make_unique<devbackend::DevBackend>(devbackend::DevBackend::Options::Local(dir / "store.json", "T1TLE"));
        std::string error;
        EXPECT_TRUE(backend->Start(&error)) << error;
    }
    ~OnlineFixture() override {
        StopGame();
        backend.reset();
    }

    void StartPlatform() {
        engine::Platform::Options options;
        options.dataDirectory = dir / "data";
        platform = std::make_unique<engine::Platform>(std::move(options));
        engine = std::make_unique<engine::Engine>();
        engine->AddHooks(&platform->mainThreadQueue());
    }
    void StopGame() {
        if (engine) engine->RemoveHooks(&platform->mainThreadQueue());
        engine.reset();
        platform.reset();
    }
    // The app closed and opened again on the same device (same data directory).
    void Restart() {
        StopGame();
        StartPlatform();
    }

    engine::BackendSettings Settings(long timeoutMs = 3000) const {
        engine::BackendSettings settings;
        settings.baseUrl = backend->baseUrl();
        settings.titleId = "T1TLE";
        settings.timeoutMs = timeoutMs;
        return settings;
    }

    // Makes the controller in a scene builder, so the settings are in place before it wakes.
    PlayFabLogin& StartCloud(std::optional<engine::BackendSettings> settings) {
        if (!settings) settings = Settings();
        PlayFabLogin* made = nullptr;
        engine->scenes().RegisterBuilder("Online", [&](engine::Scene& scene) {
            engine::Element& services = scene.root().CreateChild("Services");
            made = &services.AddComponent<PlayFabLogin>();
            made->backendSettings = settings;
            scene.engine().scenes().DontDestroyOnLoad(services);
        });
        engine->scenes().LoadSceneNow("Online");
        return *made;
    }

    // Steps frames until the condition holds or the time is up; answers the condition.
    bool PumpUntil(const std::function<bool()>& condition, double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Until the controller has no request in flight.
    bool Settle(PlayFabLogin& cloud, double seconds = 5) {
        return PumpUntil([&] { return cloud.backend() && cloud.backend()->pending() == 0; }, seconds);
    }

    std::string DeviceId() { return platform->device().UniqueIdentifier(); }
    // Sets "BONUS" of this device's account, made first when missing.
    void BonusToServer(const std::string& value) {
        ASSERT_TRUE(backend->SetUserData(backend->CreatePlayer(DeviceId()), "BONUS", value));
    }
    std::string BonusOnServer() {
        auto player = backend->PlayerWithCustomId(DeviceId());
        if (!player) return "<no player>";
        const engine::JsonValue& data = engine::Json::GetObject(*player, "userData");
        if (!engine::Json::Has(data, "BONUS")) return "<missing>";
        return engine::Json::GetString(engine::Json::Member(data, "BONUS"), "Value");
    }

    engine::testing::TempDir dir;
    std::unique_ptr<devbackend::DevBackend> backend;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace Lexilink::testing
