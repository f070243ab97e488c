// The device as the game sees it: its identifier, whether it may go online, opening
// addresses outside the game, and the screen size.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Preferences;

class Device {
public:
    // Preference keys of the device's own settings.
    static constexpr const char* kIdentifierKey = "Device_UniqueIdentifier";
    static constexpr const char* kOnlineKey = "Device_Online";

    // Opens an address outside the game; answers whether the system accepted it.
    using UrlOpener = std::function<bool(const std::string& url)>;

    // The store keeps the identifier and the online setting; it must outlive the device.
    explicit Device(Preferences& preferences);

    // Made once (random, in the textual form of a version-4 UUID), stored and saved at once,
    // then the same on every later run.
    std::string UniqueIdentifier();

    // Asks the system whether a network is there; answers are taken as they come, never cached
    // for long, since a phone walks in and out of coverage.
    using ReachabilityProbe = std::function<bool()>;

    // LEXILINK_ONLINE=1 (or 0) in the environment wins, then the preference "Device_Online",
    // then SetInternetReachable, then the probe; off when none of them is set, so that a test
    // or a scripted run never depends on the network of the machine it runs on.
    bool IsInternetReachable() const;
    void SetInternetReachable(bool reachable) { reachableOverride_ = reachable; }
    void SetReachabilityProbe(ReachabilityProbe probe) { probe_ = std::move(probe); }

    // The platform's own answer, the probe the player's game uses: on the desktop
    // SystemHasNetworkRoute, in a browser what the browser last reported (its online and offline
    // events). Safe on any thread.
    static bool SystemIsOnline();
    // The system's own answer on Linux: a default route (IPv4 or IPv6) through an interface that
    // is up and not the loopback, read from the kernel's routing tables.
    static bool SystemHasNetworkRoute();
    // The same decision over the text of /proc/net/route and /proc/net/ipv6_route.
    static bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

    // Opens http, https, mailto and sms addresses and those of the allowed app schemes;
    // refuses anything else (and any address holding white space or control characters)
    // with a warning. The address itself is not logged: it may carry personal text.
    bool OpenURL(std::string_view url);
    void AllowScheme(std::string_view scheme);
    // Replaces the system opener (tests, the headless driver).
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    // The scheme of an address, lower-cased, or nothing when it has no valid one.
    static std::optional<std::string> SchemeOf(std::string_view url);

    // Pixels of the window or the offscreen canvas, set by whoever owns it.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

private:
    // The platform's opener: SDL's on the desktop, a new browser tab on the web.
    static bool SystemOpenUrl(const std::string& url);

    Preferences& preferences_;
    std::optional<bool> reachableOverride_;
    ReachabilityProbe probe_;
    std::vector<std::string> allowedSchemes_{"http", "https", "mailto", "sms"};
    UrlOpener opener_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
};

}  // namespace engine
