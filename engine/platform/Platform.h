// The services a running game uses from its device: files and directories, the preference
// store, the device, random numbers, the wall clock, the language's locale and the queue that
// brings results of other threads to the main thread. The app builds one, a test builds its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Device.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Locale.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"

namespace engine {

class Platform {
public:
    struct Options {
        std::filesystem::path dataDirectory;     // empty: Paths::DefaultDataDirectory()
        std::filesystem::path contentDirectory;  // empty: Paths::DefaultContentDirectory()
        std::optional<std::uint64_t> seed;       // empty: the operating system's entropy
        std::unique_ptr<WallClock> clock;        // null: the system clock
        std::string languageCode = "EN";
    };

    Platform();
    explicit Platform(Options options);
    // Saves unsaved preferences; the previous live platform becomes current again.
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The most recently constructed live platform, or null.
    static Platform* Current();

    Paths& paths() { return paths_; }
    Preferences& prefs() { return *prefs_; }
    Device& device() { return *device_; }
    Random& random() { return random_; }
    const WallClock& clock() const { return *clock_; }
    void SetClock(std::unique_ptr<WallClock> clock);
    // Installs a settable clock showing the current time, unless one is installed already.
    SettableWallClock& UseSettableClock();
    // Add it to the engine's hooks (Engine::AddHooks) so results reach the main thread each frame.
    MainThreadQueue& mainThreadQueue() { return mainThreadQueue_; }
    // The shared HTTP client, made (with its worker thread) on first use.
    HttpClient& http();
    // Saves the preferences when the main thread queue is next drained (the start of the next
    // frame) rather than now, so several changes share one durable write and the frame being
    // made does not wait for the disk. Only for values that are made again the same way when a
    // kill loses them (nothing the player earned).
    void SavePreferencesSoon();

    // The locale of the game's current language, used for collation and case mapping.
    const Locale& locale() const { return Locale::ForLanguage(languageCode_); }
    void SetLanguage(std::string_view languageCode) { languageCode_ = languageCode; }

private:
    Paths paths_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Device> device_;
    Random random_;
    std::unique_ptr<WallClock> clock_;
    MainThreadQueue mainThreadQueue_;
    std::unique_ptr<HttpClient> http_;  // after the queue it posts to, so it goes first
    std::string languageCode_;
    bool preferencesSaveQueued_ = false;
};

}  // namespace engine
