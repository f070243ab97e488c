// A page for the browser test of the web window and Web Audio: one element filling the screen
// records what the pointer router hands it, and each frame publishes the window's and the sounds'
// state as `Module.windowCheck` for the test to read through the DevTools protocol.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/PointerRouter.h"
#include "engine/window/WebWindow.h"

namespace {

// UTF8ToString copies the text while the call runs, so callers may pass the c_str() of a temporary
// string. The array is made by the first note, so it is undefined until something has been logged.
EM_JS(void, check_note, (const char* line), {
    (Module.windowCheckLog = Module.windowCheckLog || []).push(UTF8ToString(line));
});

// Whether each tap's click started, apart from the router's log.
EM_JS(void, check_note_click, (int sounding), {
    (Module.windowCheckClicks = Module.windowCheckClicks || []).push(!!sounding);
});

// Replaces the whole object each time, so a reader sees the values of a single frame. Flags cross
// from C++ as ints and become booleans through !!; the audio state reads "none" until a context
// exists.
EM_JS(void, check_publish, (int width, int height, double ratio, int paused, int music, int fileSound, int click), {
    var audio = Module.lexilinkAudio;
    Module.windowCheck = { width: width, height: height, ratio: ratio, paused: !!paused, music: !!music,
                           fileSound: !!fileSound, click: !!click,
                           audioState: audio && audio.context ? audio.context.state : "none" };
});

class Pad : public engine::ComponentBase<Pad> {
public:
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override { Note("down", e); }
    void OnDrag(const engine::PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const engine::PointerEvent& e) override { Note("click", e); }
    bool OnKey(const engine::KeyPress& k) override {
        check_note(("key " + std::to_string(static_cast<int>(k.key)) + " " + k.text + (k.shift ? " shift" : "")).c_str());
        return true;
    }
    void OnApplicationPause(bool paused) override { check_note(paused ? "paused" : "resumed"); }

private:
    // Writes one line such as "down 0 120 45": the event, the pointer id, then x and y with their
    // fractions cut off. Frame counts the lines that start with "click", so that word must stay
    // first.
    static void Note(const char* what, const engine::PointerEvent& e) {
        check_note((std::string(what) + " " + std::to_string(e.pointerId) + " " + std::to_string(static_cast<int>(e.position.x)) +
                    " " + std::to_string(static_cast<int>(e.position.y)))
                       .c_str());
    }
};

// The router is built from the engine, so the engine has to be declared before it.
struct Page {
    engine::Engine engine;
    engine::PointerRouter router{engine};
    engine::NullRenderer renderer{1, 1};
    std::unique_ptr<engine::WebWindow> window;
    engine::SoundPlayer music{engine::Synth::Sound("background")};
    engine::SoundPlayer fileSound{engine::AudioClip::FromFile("/content/Sounds/click.ogg")};
    engine::SoundPlayer click{engine::Synth::Sound("click")};
};

// Frame is a plain callback without an argument, so it reaches the page through this pointer. The
// page is not deleted, because frames go on after main has returned.
Page* page = nullptr;

void Frame() {
    engine::Engine& e = page->engine;
    e.SetScreenSize(page->renderer.width(), page->renderer.height());
    e.Step(engine::kFrameTicks60);
    page->fileSound.StartWhenReady();
    page->music.StartWhenReady();
    // Each tap sounds a click, which is skipped while the page may not make sound yet.
    static size_t clicks = 0;
    // The total is compared with the last one seen: with one click logged and clicks at 0 the
    // sound plays and clicks becomes 1, and the next frame finds them equal and does nothing.
    const int taps = EM_ASM_INT({ return (Module.windowCheckLog || []).filter(function (l) { return l.startsWith("click"); }).length; });
    if (static_cast<size_t>(taps) > clicks) {
        clicks = static_cast<size_t>(taps);
        page->click.Play();
        // Asked right after Play, this tells a click that started from one that was skipped.
        check_note_click(page->click.isPlaying() ? 1 : 0);
    }
    check_publish(page->window->pixelWidth(), page->window->pixelHeight(), page->window->pixelRatio(), e.paused() ? 1 : 0,
                  page->music.isPlaying() ? 1 : 0, page->fileSound.isPlaying() ? 1 : 0, page->click.isPlaying() ? 1 : 0);
}

}  // namespace

int main() {
    page = new Page();
    std::string error;
    page->window = engine::WebWindow::Open({}, &error);
    if (!page->window) {
        check_note(("no window: " + error).c_str());
        return 1;
    }
    page->window->SetRouter(&page->router);
    page->window->SetRenderer(&page->renderer);
    page->engine.AddHooks(page->window.get());
    page->engine.scenes().RegisterBuilder("Check", [](engine::Scene& s) {
        engine::Element& pad = s.root().CreateChild("Pad");
        // Anchors at opposite corners with no extra size stretch the pad over its whole parent.
        pad.SetAnchors({0, 0}, {1, 1});
        pad.SetSizeDelta({0, 0});
        page->router.ListenToKeys(pad.AddComponent<Pad>());
    });
    page->engine.scenes().LoadSceneNow("Check");
    page->music.SetLoop(true);
    page->fileSound.SetLoop(true);
    page->music.clip()->Prepare();
    page->fileSound.clip()->Prepare();
    // Frame keeps calling StartWhenReady for these two loops; the click gets no such second
    // chance.
    page->music.Play();
    page->fileSound.Play();
    page->click.Play();  // before any touch: skipped
    check_note_click(page->click.isPlaying() ? 1 : 0);
    // A rate of 0 ties Frame to the browser's animation frames, and false lets this call return
    // instead of staying in the loop.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
