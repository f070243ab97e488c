// The lexilink program: options, start-up, the frame loop in a window or headless, and shutdown.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Lexilink {

struct AppOptions {
    bool headless = false;
    bool driver = false;
    bool nullRenderer = false;
    std::optional<std::string> screenshot;
    std::optional<long long> frames;
    int width = 540;
    int height = 960;
    std::string scene;  // empty: the game's start scene
    bool showVersion = false;
    bool showHelp = false;
    // Print when the first frame has been drawn (wall clock, for timing the start-up from outside).
    bool reportFirstFrame = false;
    std::vector<std::string> links;  // "lexilink://…" arguments: dynamic links that opened the app
    // Plays without adverts (--no-ads, or LEXILINK_NO_ADS=1 in the environment).
    bool noAds = false;
};

// Parses the command line (without the program name); nullopt with `error` set on bad options.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error);
std::string AppUsage();

// Runs the program; returns the process exit code. The driver reads `in` and answers on `out`.
int RunApp(const AppOptions& options, std::istream& in, std::ostream& out);

}  // namespace Lexilink
