// The lexilink executable: a window, or headless with --headless (see --help).
#include <iostream>
#include <string>
#include <vector>

#include "App.h"
#include "StopSignals.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are decoded into buffers of megabytes each. glibc raises its mmap threshold to the
    // size of every mapped block freed, so after the first background is replaced the later ones
    // come from the heap and their pages are not given back when they go: resident memory climbs
    // with each category the player reaches. A fixed threshold keeps large buffers mapped.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    Lexilink::StopSignals::Install();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = Lexilink::ParseAppOptions(args, &error);
    if (!options) {
        std::cerr << "lexilink: " << error << "\n" << Lexilink::AppUsage();
        return 2;
    }
    // Answers go to standard output; everything the game logs goes to standard error.
    return Lexilink::RunApp(*options, std::cin, std::cout);
}
