/*
 * Builds the game's services in dependency order: directories are resolved first, the preference
 * file is located through them, and the device is built on the preferences. Each instance adds
 * itself to a shared list while it lives, and the newest entry is the current platform. Deferred
 * preference saves go through the main thread queue, with one flag keeping at most one of them
 * pending.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Live platforms in construction order; the last is current. Only the main thread builds them.
std::vector<Platform*>& LivePlatforms() {
    static std::vector<Platform*> live;
    return live;
}

std::filesystem::path OrDefault(std::filesystem::path path, std::filesystem::path (*fallback)()) {
    return path.empty() ? fallback() : std::move(path);
}
}  // namespace

Platform::Platform() : Platform(Options{}) {}

Platform::Platform(Options options)
    : paths_(OrDefault(std::move(options.dataDirectory), &Paths::DefaultDataDirectory),
             OrDefault(std::move(options.contentDirectory), &Paths::DefaultContentDirectory)),
      prefs_(std::make_unique<Preferences>(paths_.DataFile(Preferences::kFileName))),
      device_(std::make_unique<Device>(*prefs_)),
      random_(options.seed ? Random(*options.seed) : Random()),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<SystemWallClock>()),
      languageCode_(std::move(options.languageCode)) {
    LivePlatforms().push_back(this);
}

Platform::~Platform() {
    auto& live = LivePlatforms();
    // Removed by value, not popped from the back, so platforms may be destroyed in any order.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    prefs_->Save();
}

Platform* Platform::Current() {
    const auto& live = LivePlatforms();
    return live.empty() ? nullptr : live.back();
}

void Platform::SetClock(std::unique_ptr<WallClock> clock) {
    clock_ = clock ? std::move(clock) : std::make_unique<SystemWallClock>();
}

HttpClient& Platform::http() {
    if (!http_) http_ = std::make_unique<HttpClient>(mainThreadQueue_);
    return *http_;
}

void Platform::SavePreferencesSoon() {
    if (preferencesSaveQueued_) return;
    preferencesSaveQueued_ = true;
    mainThreadQueue_.Post([this] {
        // Cleared before the write, so that after a failed save the next request can queue another
        // attempt.
        preferencesSaveQueued_ = false;
        if (!prefs_->Save()) Log::Warning("[Platform] Could not write the preferences");
    });
}

SettableWallClock& Platform::UseSettableClock() {
    if (auto* settable = dynamic_cast<SettableWallClock*>(clock_.get())) return *settable;
    // Starts at the old clock's time, so the switch causes no jump.
    auto settable = std::make_unique<SettableWallClock>(clock_->Now());
    SettableWallClock& result = *settable;
    clock_ = std::move(settable);
    return result;
}

}  // namespace engine
