// The window and the offscreen renderer draw the same game frame: one draw list of a level on
// the game screen goes through both, and their pictures agree within a small tolerance, so the
// screenshots of tests and of the driver show what players see.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/GameController.h"
#include "engine/ui/Button.h"
#include "engine/render/PictureFile.h"
#include "tests/scenes/SceneFixture.h"

namespace Lexilink {
namespace {

using testing::SceneFixture;

// A hidden window with a renderer of its own. Under a display (DISPLAY set, as under Xvfb) it is
// an X11 window; without one SDL's "offscreen" video driver gives windows a GPU renderer through
// EGL where Mesa is installed (the path a player's window takes), and the dummy driver SDL's
// software renderer where neither works. The tests' own dummy driver is overridden for it.
// GPU drivers loaded through EGL keep allocations that LeakSanitizer reports, from a module it can
// no longer name once SDL has unloaded the driver, so a sanitized build draws the window path
// with SDL's software renderer; the plain build covers the GPU path.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

struct HiddenWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::string problem;
    bool ownsVideo = false;

    HiddenWindow(int width, int height) {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        const char* display = std::getenv("DISPLAY");
        const char* displayDriver = display && *display ? "x11" : "offscreen";
        for (const char* driver : {kLeakChecked ? "dummy" : displayDriver, "dummy"}) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                ownsVideo = true;
                break;
            }
            problem += std::string(driver) + ": " + SDL_GetError() + "; ";
        }
        if (!ownsVideo) return;
        window = SDL_CreateWindow("parity", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_HIDDEN);
        if (!window) {
            problem = std::string("no window: ") + SDL_GetError();
            return;
        }
        renderer = engine::SdlRenderer::CreateForWindow(window, false);
        if (!renderer) problem = std::string("no renderer for the window: ") + SDL_GetError();
    }
    ~HiddenWindow() {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

class RendererParity : public SceneFixture {};

TEST_F(RendererParity, TheWindowAndTheOffscreenRendererDrawTheSameGameFrame) {
    HiddenWindow window(540, 960);
    if (!window.renderer) GTEST_SKIP() << "No window can be drawn on this machine (" << window.problem << ")";
    ASSERT_EQ(window.renderer->width(), 540) << "the window's output must match the offscreen frame";
    ASSERT_EQ(window.renderer->height(), 960);

    platform->prefs().SetString("Language", "EN");
    platform->prefs().SetInt("Requirement", 1);
    Load("Main_Grid_English");
    GameController* game = GameController::Instance();
    ASSERT_NE(game, nullptr);
    Find("PlayButton").GetComponent<engine::Button>()->Click();
    engine.Advance(0.5);
    game->StartLevel(0, 1, 16);  // a crossword with squares of every kind: blank, coin, found
    ASSERT_NE(game->CurrentActiveLevel(), nullptr);
    game->OnWordSelected("BETTER");
    engine.Advance(2.0);

    const engine::DrawList& list = frames->BuildDrawList();
    const std::shared_ptr<engine::Picture> offscreen = frames->renderer().Capture(list, frames->clearColor());
    const std::shared_ptr<engine::Picture> windowed = window.renderer->Capture(list, frames->clearColor());
    ASSERT_TRUE(offscreen && windowed) << "window: " << window.renderer->backendName();
    const std::filesystem::path folder = LEXILINK_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    engine::SavePicturePng(*offscreen, (folder / "parity_offscreen.png").string());
    engine::SavePicturePng(*windowed, (folder / "parity_window.png").string());

    std::cout << "window renderer: " << window.renderer->backendName() << "\n";
    // Filtering may differ by a few levels per channel where pictures are scaled; a shadow or a
    // slice drawn another way differs by far more, along whole edges (the board's shadows drawn
    // flat by one back-end were 4,000 pixels of this frame).
    long long far = 0, total = 0;
    int worst = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const engine::Rgba8 a = offscreen->At(x, y), b = windowed->At(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            total += d;
            if (d > 24) ++far;
        }
    const double mean = static_cast<double>(total) / (540.0 * 960.0);
    EXPECT_LT(mean, 1.0) << window.renderer->backendName() << ": worst " << worst;
    EXPECT_LT(far, 200) << window.renderer->backendName() << ": pixels apart by more than 24 levels";
}

}  // namespace
}  // namespace Lexilink
