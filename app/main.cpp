// The lexilink executable.
//   lexilink --version
//   lexilink --headless --frames N   runs N frames of an empty scene without a window
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

int RunHeadless(long frames) {
    engine::Engine engine;
    engine.scenes().RegisterBuilder("Empty", [](engine::Scene&) {});
    engine.scenes().LoadSceneNow("Empty");
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step();
    engine.Quit();
    engine::Log::Info("[lexilink] ran " + std::to_string(engine.time().frameCount()) + " frames headless");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("lexilink 0.1");
            return 0;
        }
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || frames < 0) {
                std::fprintf(stderr, "lexilink: --frames needs a whole number >= 0, got '%s'\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "lexilink: unknown option '%s'\nusage: lexilink [--version] [--headless --frames N]\n", argv[i]);
            return 2;
        }
    }
    if (headless) return RunHeadless(frames);
    std::fputs("lexilink: the window is not assembled yet; try --headless --frames N\n", stderr);
    return 0;
}
