// The game's window on SDL: portrait, resizable, high-DPI aware, with its renderer; turns SDL's
// mouse, touch, keyboard, focus and close events into pointer input, keys, pause/resume and quit.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"

struct SDL_Window;

namespace engine {

class PointerRouter;
class SdlRenderer;

class SdlWindow : public FrameHooks {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Lexilink";
        bool vsync = true;
    };

    // Whether a real display can be opened; otherwise `reason` says why.
    static bool DisplayAvailable(std::string* reason);
    // Opens the window, or nullptr with the reason in `error`.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string* error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A renderer for this window; the window must outlive it.
    std::unique_ptr<SdlRenderer> CreateRenderer(bool vsync);

    // Where pointer events, keys and keyboard text go (may be null).
    void SetRouter(PointerRouter* router) { router_ = router; }

    // Drains SDL's event queue at the start of each frame.
    void BeginFrame(Engine& engine) override;
    // The player closed the window; the app quits after the current frame.
    bool closeRequested() const { return closeRequested_; }
    // Refresh rate of the window's display in Hz (60 when unknown).
    int refreshRate() const;

private:
    SdlWindow() = default;
    void PointerPosition(float windowX, float windowY, float& outX, float& outY) const;

    SDL_Window* window_ = nullptr;
    PointerRouter* router_ = nullptr;
    bool textInputActive_ = false;
    bool closeRequested_ = false;
};

}  // namespace engine
