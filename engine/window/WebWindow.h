// The game's window in a web page: a canvas filling the page at the screen's own pixel density
// and following its size; the page's touches, mouse and keys into the pointer router; the page
// going out of sight pausing the app, as the desktop window does on losing focus. A drag never
// scrolls, zooms or pulls the page to refresh it, and the first touch asks for fullscreen and a
// portrait lock where the browser allows them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class PointerRouter;
class Renderer;

class WebWindow : public FrameHooks {
public:
    struct Options {
        std::string canvas = "#canvas";  // CSS selector of the page's canvas
    };

    // Takes over the page's canvas, or nullptr with the reason in `error` (no such element).
    static std::unique_ptr<WebWindow> Open(const Options& options, std::string* error);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    // Where pointer events and keys go (may be null).
    void SetRouter(PointerRouter* router) { router_ = router; }
    // The renderer drawing into the canvas, resized with it (may be null).
    void SetRenderer(Renderer* renderer);

    // Follows the canvas's size and hands on the input queued since the last frame.
    void BeginFrame(Engine& engine) override;

    // The canvas's drawing size: its size on the page times the device's pixel ratio.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float pixelRatio() const { return pixelRatio_; }

    // Called by the page's listeners when it goes out of sight or comes back.
    void PageShown(bool shown);

private:
    WebWindow() = default;
    void FollowCanvasSize();
    void DeliverInput();

    Engine* engine_ = nullptr;
    PointerRouter* router_ = nullptr;
    Renderer* renderer_ = nullptr;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    float pixelRatio_ = 1;
    // A page change seen inside a frame (or before the first), carried out at the next.
    std::optional<bool> pendingShown_;
    std::string eventText_;
};

}  // namespace engine
