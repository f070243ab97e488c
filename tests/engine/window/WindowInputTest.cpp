// The browser page's events as the web window reads and hands them on, and the pause that every
// window does when the app leaves the screen, through a real pointer router and engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerRouter.h"
#include "engine/window/WindowInput.h"

namespace engine {
namespace {

class Recorder : public ComponentBase<Recorder> {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnTextInput(const std::string& s) override { log_->push_back("text:" + s); }
    bool OnKey(const KeyPress& k) override {
        static const char* const kNames[] = {"Text", "Backspace", "Enter", "Escape", "Space",
                                             "Tab",  "Left",      "Right", "Up",     "Down"};
        log_->push_back(std::string("key:") + kNames[static_cast<int>(k.key)] + (k.text.empty() ? "" : ":" + k.text) +
                        (k.shift ? "+shift" : ""));
        return true;
    }
    void OnApplicationPause(bool paused) override { log_->push_back(paused ? "paused" : "resumed"); }

private:
    void Note(const char* what, const PointerEvent& e) {
        log_->push_back(std::string(what) + "#" + std::to_string(e.pointerId));
    }
    std::vector<std::string>* log_;
};

class PageInput : public ::testing::Test {
protected:
    PageInput() : router(engine) {
        // The screen is the reference canvas: screen pixels (x, y) are canvas (x, 1920 - y).
        engine.SetScreenSize(1080, 1920);
        engine.scenes().RegisterBuilder("Test", [this](Scene& s) {
            s.root().SetPivot({0, 0});
            s.root().SetSizeDelta({1080, 1920});
            Element& button = s.root().CreateChild("Button");
            button.SetAnchors({0, 0}, {0, 0});
            button.SetSizeDelta({200, 200});
            button.SetAnchoredPosition({200, 1720});  // screen pixels 100..300 from the top-left
            recorder = &button.AddComponent<Recorder>(&log);
        });
        engine.scenes().LoadSceneNow("Test");
    }

    void Deliver(std::string_view lines) {
        for (const PageEvent& event : ReadPageEvents(lines)) DeliverPageEvent(router, event);
    }

    Engine engine;
    PointerRouter router;
    std::vector<std::string> log;
    Recorder* recorder = nullptr;
};

TEST(PageEvents, LinesOfTheRightShapeAreReadAndOthersLeftOutWithAWarning) {
    LogCapture capture;
    const std::vector<PageEvent> events = ReadPageEvents(
        "down\t0\t10.5\t20\n"
        "move\t3\t11\t21.25\n"
        "\n"
        "up\t3\t-4\t1e3\n"
        "key\tş\t0\n"
        "key\tTab\t1\n"
        "down\t1\t2\n"            // a field short
        "drag\t1\t2\t3\n"         // no such kind
        "move\t1\tnan\t3\n"       // not a number
        "up\tx\t2\t3\n"           // no id
        "key\t\t0\n"              // no key
        "move\t2\t5\t6");         // the last line needs no line end
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, PageEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_FLOAT_EQ(events[0].position.x, 10.5f);
    EXPECT_FLOAT_EQ(events[0].position.y, 20.0f);
    EXPECT_EQ(events[1].kind, PageEvent::Kind::PointerMove);
    EXPECT_EQ(events[1].pointerId, 3);
    EXPECT_FLOAT_EQ(events[1].position.y, 21.25f);
    EXPECT_EQ(events[2].kind, PageEvent::Kind::PointerUp);
    EXPECT_FLOAT_EQ(events[2].position.x, -4.0f);
    EXPECT_FLOAT_EQ(events[2].position.y, 1000.0f);
    EXPECT_EQ(events[3].kind, PageEvent::Kind::Key);
    EXPECT_EQ(events[3].key, "ş");
    EXPECT_FALSE(events[3].shift);
    EXPECT_EQ(events[4].key, "Tab");
    EXPECT_TRUE(events[4].shift);
    EXPECT_EQ(events[5].pointerId, 2);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 5u);
}

TEST_F(PageInput, ATouchAndTheMouseReachTheElementUnderThemAsSeparateGestures) {
    // A finger presses the button, the mouse presses beside it, the finger drags and lifts.
    Deliver("down\t1\t150\t150\ndown\t0\t600\t600\nmove\t1\t160\t160\nup\t1\t160\t160\nup\t0\t600\t600\n");
    EXPECT_EQ(log, (std::vector<std::string>{"down#1", "drag#1", "up#1", "click#1"}));
    log.clear();
    // Released off the button: no click.
    Deliver("down\t0\t150\t150\nup\t0\t900\t900\n");
    EXPECT_EQ(log, (std::vector<std::string>{"down#0", "up#0"}));
}

TEST_F(PageInput, KeysAreNamedKeysTextKeysOrTextForAField) {
    router.ListenToKeys(*recorder);
    struct Case { const char* line; const char* expected; };
    const Case keys[] = {
        {"key\tEnter\t0", "key:Enter"},
        {"key\tArrowLeft\t0", "key:Left"},
        {"key\tTab\t1", "key:Tab+shift"},
        {"key\t \t0", "key:Space"},
        {"key\tEscape\t0", "key:Escape"},
        {"key\tBackspace\t0", "key:Backspace"},
        {"key\ta\t0", "key:Text:a"},
        {"key\tİ\t1", "key:Text:İ"},
        {"key\tShift\t1", nullptr},  // a modifier, a dead key or a function key types nothing
        {"key\tDead\t0", nullptr},
        {"key\tF5\t0", nullptr},
    };
    for (const Case& c : keys) {
        log.clear();
        Deliver(c.line);
        if (c.expected) EXPECT_EQ(log, std::vector<std::string>{c.expected}) << c.line;
        else EXPECT_TRUE(log.empty()) << c.line;
    }

    // A field that asked for text gets characters, Space, Backspace and Enter as its text.
    router.RequestTextInput(*recorder);
    log.clear();
    Deliver("key\tç\t0\nkey\t \t0\nkey\tBackspace\t0\nkey\tEnter\t0\n");
    EXPECT_EQ(log, (std::vector<std::string>{"text:ç", "text: ", "text:\b", "text:\n"}));
}

TEST_F(PageInput, LeavingTheScreenEndsTheGestureWithoutAClickAndPausesOnce) {
    Deliver("down\t1\t150\t150\n");
    SetAppPaused(engine, &router, true);
    SetAppPaused(engine, &router, true);
    EXPECT_TRUE(engine.paused());
    Deliver("up\t1\t150\t150\n");  // the finger lifted while the page was away
    SetAppPaused(engine, &router, false);
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(log, (std::vector<std::string>{"down#1", "up#1", "paused", "resumed"}));
}

}  // namespace
}  // namespace engine
