// SDL adapter: the window and its event pump.
#include "engine/window/SdlWindow.h"

#include <SDL.h>

#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/PointerRouter.h"
#include "engine/window/WindowInput.h"

namespace engine {

// Starts SDL's video subsystem if it is not running and leaves it running on success, which Open
// relies on to create its window. Drivers that show nothing count as no display, so a caller gets
// a reason instead of an invisible window.
bool SdlWindow::DisplayAvailable(std::string* reason) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver name can be null, and a std::string must not be built from a null pointer.
    const std::string name = driver ? driver : "";
    if (name == "dummy" || name == "offscreen" || SDL_GetNumVideoDisplays() < 1) {
        if (reason) *reason = "no display (video driver \"" + name + "\")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// Returns null on failure, with the reason in error when the caller passed one. The hints are set
// before the window exists so that no event arrives in both forms.
std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string* error) {
    if (!DisplayAvailable(error)) return nullptr;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // From here on the SdlWindow owns the handle, and its destructor destroys it.
    w->window_ = window;
    return w;
}

SdlWindow::~SdlWindow() {
    if (textInputActive_) SDL_StopTextInput();
    if (window_) SDL_DestroyWindow(window_);
}

std::unique_ptr<SdlRenderer> SdlWindow::CreateRenderer(bool vsync) { return SdlRenderer::CreateForWindow(window_, vsync); }

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it does not know it, so that case falls back to 60 like a
    // failed query.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

// Mouse positions come in window units; the canvas is drawn in output pixels, which differ on
// high-DPI screens.
void SdlWindow::PointerPosition(float windowX, float windowY, float& outX, float& outY) const {
    // The sizes start at 1 so that a failed query still leaves usable numbers. In a window of 400
    // by 800 with an output of 800 by 1600, the point (100, 50) becomes (200, 100).
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // The renderer's output size is preferred because it is the one drawn to; the window's pixel
    // size serves while there is no renderer.
    if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &pw, &ph);
    else SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    outX = windowX * pw / std::max(ww, 1);
    outY = windowY * ph / std::max(wh, 1);
}

namespace {

std::optional<KeyPress::Key> NamedKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_BACKSPACE: return KeyPress::Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyPress::Key::Enter;
        case SDLK_ESCAPE:
        // Android's back button arrives as this key and so acts as Escape.
        case SDLK_AC_BACK: return KeyPress::Key::Escape;
        case SDLK_SPACE: return KeyPress::Key::Space;
        case SDLK_TAB: return KeyPress::Key::Tab;
        case SDLK_LEFT: return KeyPress::Key::Left;
        case SDLK_RIGHT: return KeyPress::Key::Right;
        case SDLK_UP: return KeyPress::Key::Up;
        case SDLK_DOWN: return KeyPress::Key::Down;
        default: return std::nullopt;
    }
}

}  // namespace

// Empties SDL's event queue once per frame, turning events into router calls, pauses and the close
// flag. Without a router, pointer, text and key events are dropped, while quitting and pausing
// still work.
void SdlWindow::BeginFrame(Engine& engine) {
    // SDL sends typed characters while text input is on, so key listeners need it too, not just a
    // text field. It is switched when the need changes, not on every frame.
    const bool wantText = router_ && (router_->wantsTextInput() || router_->hasKeyListeners());
    if (wantText != textInputActive_) {
        if (wantText) SDL_StartTextInput(); else SDL_StopTextInput();
        textInputActive_ = wantText;
    }

    auto pause = [&](bool paused) { SetAppPaused(engine, router_, paused); };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        float x = 0, y = 0;
        switch (e.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pause(false);
                break;
            case SDL_WINDOWEVENT:
                // Minimising can raise both events, so pause(true) may run twice in a row, and
                // likewise pause(false) on the way back.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) pause(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) pause(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL makes out of touches are skipped, as the finger cases
                // below already handle those touches. The mouse is pointer 0, and its left button
                // is the one that counts.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !router_) break;
                PointerPosition(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
                router_->PointerDown({x, y}, 0);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !router_) break;
                PointerPosition(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
                // Moves are passed on whether or not a button is held.
                router_->PointerMove({x, y}, 0);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !router_) break;
                PointerPosition(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
                router_->PointerUp({x, y}, 0);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!router_) break;
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                // Finger positions run from 0 to 1 across the window, so they are first scaled to
                // the window units PointerPosition expects: 0.5 in a width of 400 is 200. The id
                // below keeps the low 30 bits of SDL's 64-bit one, so adding 1 still fits an int.
                PointerPosition(e.tfinger.x * ww, e.tfinger.y * wh, x, y);
                // Finger ids start at 1 so they never meet the mouse's 0.
                const int id = static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF) + 1;
                if (e.type == SDL_FINGERDOWN) router_->PointerDown({x, y}, id);
                else if (e.type == SDL_FINGERMOTION) router_->PointerMove({x, y}, id);
                else router_->PointerUp({x, y}, id);
                break;
            }
            case SDL_TEXTINPUT:
                if (!router_) break;
                // Space arrives as its own key below; as text it would shuffle twice.
                if (router_->wantsTextInput()) router_->SendText(e.text.text);
                else if (std::string_view(e.text.text) != " ") router_->SendKey({KeyPress::Key::Text, e.text.text});
                break;
            case SDL_KEYDOWN: {
                if (!router_) break;
                // Letters and digits have no named key and are left out here; they reach the
                // router through SDL_TEXTINPUT.
                const std::optional<KeyPress::Key> key = NamedKey(e.key.keysym.sym);
                if (!key) break;
                // While a field takes text, a space has already been delivered by SDL_TEXTINPUT,
                // and sending the key as well would count it twice.
                if (router_->wantsTextInput() && *key == KeyPress::Key::Space) break;  // comes as text
                // Repeats are not filtered, so a key held down is sent again for each repeat
                // event.
                router_->SendKey({*key, "", (e.key.keysym.mod & KMOD_SHIFT) != 0});
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
