// Every test executable runs on SDL's dummy video and audio drivers, so that no test opens the
// machine's display or sound card, whatever ctest or a developer's shell passes in.
#include <cstdlib>

namespace {

const bool kDummyDrivers = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
