// Browser adapter: the page's canvas, its listeners and the page's visibility.
#include "engine/window/WebWindow.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerRouter.h"
#include "engine/window/WindowInput.h"

namespace engine {

namespace {

using ShownCallback = void (*)(WebWindow*, int);

void PageShownFromPage(WebWindow* window, int shown) { window->PageShown(shown != 0); }

}  // namespace

// The listeners queue what they see as lines (read by ReadPageEvents) for the next frame; only the
// page's going out of sight is told at once, as no frame comes while it is hidden and the game
// saves on pausing. Positions are turned into canvas pixels here, where the canvas's place on the
// page is known.
EM_JS(int, lexilink_window_open, (const char* selector, ShownCallback shown, WebWindow* owner), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    var page = { canvas: canvas, events: [], listeners: [], askedFullscreen: false, width: 0, height: 0, ratio: 1 };
    Module.lexilinkWindow = page;

    // Nothing of the page but the canvas: no margins, no scrolling, no pull to refresh, no
    // browser gestures on it, no selection or callout on a long press.
    [document.documentElement, document.body].forEach(function (e) {
        e.style.margin = "0";
        e.style.padding = "0";
        e.style.width = "100%";
        e.style.height = "100%";
        e.style.overflow = "hidden";
        e.style.overscrollBehavior = "none";
        e.style.touchAction = "none";
    });
    var s = canvas.style;
    var laidOut = getComputedStyle(canvas).position;
    if (laidOut !== "fixed" && laidOut !== "absolute") {  // a page that did not lay the canvas out itself
        s.position = "fixed";
        s.left = "0";
        s.top = "0";
        s.width = "100vw";
        s.height = "100vh";
        s.height = "100dvh";  // where the browser has it: the viewport as it is with its bars
        s.display = "block";
    }
    s.touchAction = "none";
    s.userSelect = "none";
    s.webkitUserSelect = "none";
    s.webkitTouchCallout = "none";
    s.webkitTapHighlightColor = "rgba(0,0,0,0)";
    s.outline = "none";

    function listen(target, type, handler, options) {
        target.addEventListener(type, handler, options);
        page.listeners.push([target, type, handler, options]);
    }
    function at(x, y) {
        var r = canvas.getBoundingClientRect();
        var sx = r.width > 0 ? canvas.width / r.width : 1;
        var sy = r.height > 0 ? canvas.height / r.height : 1;
        return ((x - r.left) * sx) + "\t" + ((y - r.top) * sy);
    }
    function tell(shownNow) { wasmTable.get(shown)(owner, shownNow ? 1 : 0); }

    // Fullscreen and the portrait lock need a gesture's activation, which a finger's lift gives;
    // a browser that refuses either (or lacks it) leaves the page as it is.
    function askFullscreen() {
        if (page.askedFullscreen) return;
        page.askedFullscreen = true;
        function lockPortrait() {
            try {
                if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(function () {});
            } catch (e) {}
        }
        try {
            var root = document.documentElement;
            var request = root.requestFullscreen || root.webkitRequestFullscreen;
            if (!request || document.fullscreenElement || document.webkitFullscreenElement) {
                lockPortrait();
                return;
            }
            var asked = request.call(root, { navigationUI: "hide" });
            if (asked && asked.then) asked.then(lockPortrait, function () {});
            else lockPortrait();
        } catch (e) {}
    }

    function touches(kind, e) {
        e.preventDefault();  // no scroll, zoom or refresh, and no mouse events made up after it
        for (var i = 0; i < e.changedTouches.length; ++i) {
            var t = e.changedTouches[i];
            // Finger ids start at 1 so they never meet the mouse's 0.
            page.events.push(kind + "\t" + ((t.identifier & 0x3FFFFFFF) + 1) + "\t" + at(t.clientX, t.clientY));
        }
    }
    var active = { passive: false };
    listen(canvas, "touchstart", function (e) { touches("down", e); }, active);
    listen(canvas, "touchmove", function (e) { touches("move", e); }, active);
    listen(canvas, "touchend", function (e) { touches("up", e); askFullscreen(); }, active);
    listen(canvas, "touchcancel", function (e) { touches("up", e); }, active);
    listen(canvas, "gesturestart", function (e) { e.preventDefault(); }, active);
    listen(canvas, "contextmenu", function (e) { e.preventDefault(); }, active);

    // The mouse is followed over the whole window, so a drag that leaves the canvas still ends.
    var mouseDown = false;
    listen(canvas, "mousedown", function (e) {
        if (e.button !== 0) return;
        e.preventDefault();
        mouseDown = true;
        page.events.push("down\t0\t" + at(e.clientX, e.clientY));
    }, active);
    listen(window, "mousemove", function (e) { page.events.push("move\t0\t" + at(e.clientX, e.clientY)); }, active);
    listen(window, "mouseup", function (e) {
        if (e.button !== 0 || !mouseDown) return;
        mouseDown = false;
        page.events.push("up\t0\t" + at(e.clientX, e.clientY));
    }, active);
    listen(window, "wheel", function (e) { if (e.ctrlKey) e.preventDefault(); }, active);  // no pinch zoom on a touchpad

    // Keys the browser would act on itself (move the focus, scroll, go back) are kept for the game;
    // shortcuts with Ctrl or Cmd, and characters still being composed, stay the browser's.
    var kept = ["Tab", " ", "Spacebar", "Backspace", "Enter", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"];
    listen(window, "keydown", function (e) {
        if (e.isComposing || e.ctrlKey || e.metaKey || !e.key || e.key === "Unidentified") return;
        if (e.key.indexOf("\t") >= 0 || e.key.indexOf("\n") >= 0) return;
        page.events.push("key\t" + e.key + "\t" + (e.shiftKey ? 1 : 0));
        if (kept.indexOf(e.key) >= 0) e.preventDefault();
    }, active);

    listen(document, "visibilitychange", function () { tell(document.visibilityState !== "hidden"); }, false);
    listen(window, "pagehide", function () { tell(false); }, false);
    listen(window, "pageshow", function () { if (document.visibilityState !== "hidden") tell(true); }, false);
    return 1;
});

EM_JS(void, lexilink_window_close, (), {
    var page = Module.lexilinkWindow;
    if (!page) return;
    page.listeners.forEach(function (l) { l[0].removeEventListener(l[1], l[2], l[3]); });
    Module.lexilinkWindow = null;
});

// The canvas's size on the page, in CSS pixels, and the device's pixel ratio (kept for the calls
// below, so one layout read serves all three).
EM_JS(double, lexilink_window_measure_width, (), {
    var page = Module.lexilinkWindow;
    var r = page.canvas.getBoundingClientRect();
    page.width = r.width;
    page.height = r.height;
    page.ratio = window.devicePixelRatio > 0 ? window.devicePixelRatio : 1;
    return page.width;
});
EM_JS(double, lexilink_window_measured_height, (), { return Module.lexilinkWindow.height; });
EM_JS(double, lexilink_window_measured_ratio, (), { return Module.lexilinkWindow.ratio; });

EM_JS(void, lexilink_window_set_pixel_size, (int width, int height), {
    var canvas = Module.lexilinkWindow.canvas;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
});

// Copies the queued events into `buffer` and empties the queue; answers the bytes they need with
// the terminating zero (0: none queued), leaving them queued when that is more than `capacity`.
EM_JS(int, lexilink_window_take_events, (char* buffer, int capacity), {
    var page = Module.lexilinkWindow;
    if (!page || page.events.length === 0) return 0;
    var text = page.events.join("\n");
    var needed = lengthBytesUTF8(text) + 1;
    if (needed > capacity) return needed;
    stringToUTF8(text, buffer, capacity);
    page.events = [];
    return needed;
});

std::unique_ptr<WebWindow> WebWindow::Open(const Options& options, std::string* error) {
    std::unique_ptr<WebWindow> window(new WebWindow());
    if (!lexilink_window_open(options.canvas.c_str(), &PageShownFromPage, window.get())) {
        if (error) *error = "the page has no element " + options.canvas;
        return nullptr;
    }
    window->FollowCanvasSize();
    return window;
}

WebWindow::~WebWindow() { lexilink_window_close(); }

void WebWindow::SetRenderer(Renderer* renderer) {
    renderer_ = renderer;
    if (renderer_ && pixelWidth_ > 0 && pixelHeight_ > 0) renderer_->Resize(pixelWidth_, pixelHeight_);
}

void WebWindow::FollowCanvasSize() {
    const double cssWidth = lexilink_window_measure_width();
    const double cssHeight = lexilink_window_measured_height();
    const double ratio = lexilink_window_measured_ratio();
    // A canvas laid out to nothing (a page still hidden) keeps a pixel to draw into.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    pixelRatio_ = static_cast<float>(ratio);
    if (width == pixelWidth_ && height == pixelHeight_) return;
    pixelWidth_ = width;
    pixelHeight_ = height;
    lexilink_window_set_pixel_size(width, height);
    if (renderer_ && !renderer_->Resize(width, height))
        Log::Warning("[WebWindow] The renderer kept its size for a canvas of " + std::to_string(width) + "x" +
                     std::to_string(height));
}

void WebWindow::PageShown(bool shown) {
    if (engine_ && !engine_->inFrame()) {
        pendingShown_.reset();
        SetAppPaused(*engine_, router_, !shown);
    } else {
        pendingShown_ = shown;
    }
}

void WebWindow::DeliverInput() {
    if (eventText_.size() < 4096) eventText_.resize(4096);
    int needed = lexilink_window_take_events(eventText_.data(), static_cast<int>(eventText_.size()));
    if (needed > static_cast<int>(eventText_.size())) {
        eventText_.resize(static_cast<size_t>(needed));
        needed = lexilink_window_take_events(eventText_.data(), static_cast<int>(eventText_.size()));
    }
    if (needed <= 1) return;
    const std::vector<PageEvent> events = ReadPageEvents(std::string_view(eventText_.data(), static_cast<size_t>(needed - 1)));
    if (!router_) return;
    for (const PageEvent& event : events) DeliverPageEvent(*router_, event);
}

void WebWindow::BeginFrame(Engine& engine) {
    engine_ = &engine;
    if (pendingShown_) {
        SetAppPaused(engine, router_, !*pendingShown_);
        pendingShown_.reset();
    }
    FollowCanvasSize();
    DeliverInput();
}

}  // namespace engine
