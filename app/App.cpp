/*
 * Turns the command line into an AppOptions and supplies the usage text. ParseAppOptions walks the
 * arguments once from left to right and gives up at the first bad one, so a caller gets either a
 * complete set of options or a message. Numeric values pass through ParseCount, on which ParseSize
 * builds. What depends on the whole command line, or comes from the environment, is settled after
 * the loop.
 */
#include "App.h"

#include <cstdlib>
#include <string_view>

#include "engine/social/DynamicLinks.h"

namespace Lexilink {

namespace {

bool ParseCount(const std::string& text, long long& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // The end pointer must reach the terminator, so "12a" fails at the 'a'. Empty text needs its
    // own test because there the end pointer is already at the terminator. On failure `out` keeps
    // its old value.
    if (text.empty() || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2",
    // which ParseCount rejects.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseCount(text.substr(0, x), a) || !ParseCount(text.substr(x + 1), b)) return false;
    // Checked while still long long, so the casts to int below cannot lose anything.
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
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
        // Moves `i` on to the value, so the loop doesn't read it again as an option. The next
        // argument is taken whatever it looks like: "--scene --driver" asks for a scene named
        // "--driver". Null when the option came last.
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
            // Links add up in the order given, whereas a repeated --size or --scene keeps its last
            // value.
            o.links.push_back(a);
        } else {
            return fail("unknown option " + a);
        }
    }
    // Tested after the loop so that the two options conflict in either order.
    if (o.screenshot && o.nullRenderer) return fail("--screenshot needs pixels; drop --null-renderer");
    // Only the exact value "1" counts, and it can only turn adverts off, never undo --no-ads.
    if (const char* noAds = std::getenv("LEXILINK_NO_ADS"); noAds && std::string_view(noAds) == "1") o.noAds = true;
    return o;
}

}  // namespace Lexilink
