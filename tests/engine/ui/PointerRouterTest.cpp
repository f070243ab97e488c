// Pointer routing: which element a press hits, and the press, drag, release and click hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Records the pointer hooks it receives; wants the pointer like a button does.
class Recorder : public ComponentBase<Recorder> {
public:
    explicit Recorder(std::vector<std::string>* log = nullptr) : log_(log) {}
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnTextInput(const std::string& s) override { if (log_) log_->push_back(element().name() + ":text:" + s); }
    // The key is logged before the answer is given, so a listener that declines still leaves an
    // entry. That lets a test see the order in which listeners were asked, not just which one used
    // the key.
    bool OnKey(const KeyPress& k) override {
        if (log_) log_->push_back(element().name() + ":key:" + (k.key == KeyPress::Key::Text ? k.text : "named"));
        return usesKeys;
    }
    bool usesKeys = false;

private:
    // The event is kept even when there is no log, so a test can inspect it without reading
    // strings.
    void Note(const char* what, const PointerEvent& e) {
        if (log_) log_->push_back(element().name() + ":" + what);
        last = e;
    }
    // Not owned and may be null; a vector passed in has to outlive every hook call.
    std::vector<std::string>* log_;

public:
    PointerEvent last;
};

// Each test fills a scene through Build, turns canvas points into screen points with Screen, feeds
// them to the router and compares either the hit element's name or the shared log. The design
// canvas is 1080 by 1920 and the screen half that in each direction.
class PointerRouting : public ::testing::Test {
protected:
    PointerRouting() : router(engine) {
        engine.SetScreenSize(540, 960);  // canvas (x, y) ↔ screen (x / 2, 960 − y / 2)
    }

    // The builder keeps its own copy of the function, but what that function captures by reference
    // still belongs to the test. The scene is loaded before this returns, so pointers the test
    // sets inside the function are ready on the next line.
    void Build(const std::function<void(Element&)>& build) {
        engine.scenes().RegisterBuilder("Test", [build](Scene& s) {
            s.root().SetPivot({0, 0});
            s.root().SetSizeDelta({1080, 1920});
            build(s.root());
        });
        engine.scenes().LoadSceneNow("Test");
    }

    // Takes the lower-left corner, measured from the parent's lower-left corner. The anchored
    // position places the box's centre, hence the added half sizes: x 300 with width 600 gives
    // 600, so the box spans 300 to 900.
    static Element& Box(Element& parent, const std::string& name, float x, float y, float w, float h) {
        Element& e = parent.CreateChild(name);
        e.SetAnchors({0, 0}, {0, 0});
        e.SetSizeDelta({w, h});
        e.SetAnchoredPosition({x + w / 2, y + h / 2});
        return e;
    }

    // Canvas y grows upwards and screen y downwards, so y is flipped as well as halved: canvas
    // (100, 100) becomes screen (50, 910).
    static Vec2 Screen(float canvasX, float canvasY) { return {canvasX / 2, 960 - canvasY / 2}; }
    std::string HitName(float x, float y) {
        Element* e = router.HitTest(Screen(x, y));
        return e ? e->name() : "-";
    }

    // Must stay declared before the router, which is constructed from it.
    Engine engine;
    PointerRouter router;
    std::vector<std::string> log;
};

TEST_F(PointerRouting, TheTopMostElementThatReceivesInputIsHit) {
    Element *b = nullptr, *c = nullptr, *d = nullptr;
    CanvasGroup* group = nullptr;
    Image* bImage = nullptr;
    Build([&](Element& root) {
        Box(root, "A", 0, 0, 600, 600).AddComponent<Image>();
        b = &Box(root, "B", 300, 300, 600, 600);
        bImage = &b->AddComponent<Image>();
        // C sits above B but only draws a label, which does not catch the pointer.
        c = &Box(root, "C", 300, 300, 600, 600);
        c->AddComponent<Text>().SetText("label");
        // The holder spans the whole canvas but has no graphic, so it catches nothing itself; its
        // group is there to act on D from above.
        Element& holder = Box(root, "Holder", 0, 0, 1080, 1920);
        group = &holder.AddComponent<CanvasGroup>();
        // D spans 950 to 1050, clear of A, B and C, which end at 900 or before. When D stops
        // catching the pointer the result is therefore nothing, not another box.
        d = &Box(holder, "D", 950, 950, 100, 100);
        d->AddComponent<Image>();
    });

    struct Case { const char* what; std::function<void()> change; float x, y; const char* expected; };
    // The rows share one scene and build on each other, so their order matters: the fourth adds
    // the group that the fifth and sixth change, and several rows first undo the previous change
    // so that one cause is tested at a time. Point (400, 400) lies in both A (0 to 600) and B (300
    // to 900), so A shows through whenever B drops out.
    const Case cases[] = {
        {"only A there", [] {}, 100, 100, "A"},
        {"B overlaps A", [] {}, 400, 400, "B"},
        {"nothing there", [] {}, 1000, 100, "-"},
        {"B not interactable", [&] { b->AddComponent<CanvasGroup>().SetInteractable(false); }, 400, 400, "A"},
        {"B lets input through", [&] { b->GetComponent<CanvasGroup>()->SetInteractable(true); b->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, 400, 400, "A"},
        {"B back", [&] { b->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true); }, 400, 400, "B"},
        {"B not a raycast target", [&] { bImage->SetRaycastTarget(false); }, 400, 400, "A"},
        {"B inactive", [&] { bImage->SetRaycastTarget(true); b->SetActive(false); }, 400, 400, "A"},
        {"D on top", [] {}, 1000, 1000, "D"},
        {"D's parent group blocks nothing", [&] { group->SetBlocksRaycasts(false); }, 1000, 1000, "-"},
        {"D's image disabled", [&] { group->SetBlocksRaycasts(true); d->GetComponent<Image>()->SetEnabled(false); }, 1000, 1000, "-"},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(HitName(c.x, c.y), c.expected) << c.what;
    }
}

TEST_F(PointerRouting, RotatedAndMaskedElementsAreHitOnlyWhereTheyShow) {
    Build([&](Element& root) {
        // Centred on (540, 960), the bar spans x 240 to 840 before the turn. Afterwards it spans x
        // 490 to 590 and y 660 to 1260, so (540, 1210) hits, while (790, 960), inside the unturned
        // shape, misses.
        Element& bar = Box(root, "Bar", 240, 910, 600, 100);
        bar.SetLocalRotationZ(90);
        bar.AddComponent<Image>();
        Element& mask = Box(root, "Mask", 0, 0, 200, 200);
        mask.AddComponent<RectMask>();
        Box(mask, "Inside", 0, 0, 400, 400).AddComponent<Image>();
    });
    EXPECT_EQ(HitName(540, 960 + 250), "Bar");
    EXPECT_EQ(HitName(540 + 250, 960), "-");
    EXPECT_EQ(HitName(100, 100), "Inside");
    EXPECT_EQ(HitName(300, 300), "-");  // the child reaches here but is clipped
}

// The app sets the conversion for what lies outside every canvas; under a canvas that keeps
// the whole design on a tall phone or in a wide window, a press lands where the canvas draws.
TEST_F(PointerRouting, UnderACanvasAPressLandsWhereTheCanvasDraws) {
    // The screen size is read on each call, so the conversion follows the later size changes.
    router.SetScreenToWorld([this](Vec2 screen) {
        return FrameRenderer::DefaultMapping(engine.screenWidth(), engine.screenHeight()).worldToScreen.Inverse().Apply(screen);
    });
    Canvas* canvas = nullptr;
    Build([&](Element& root) {
        Element& canvasElement = root.CreateChild("Canvas");
        canvas = &canvasElement.AddComponent<Canvas>();
        canvas->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
        for (auto [name, anchor] : {std::pair{"Top", Vec2{0.5f, 1}}, std::pair{"Bottom", Vec2{0.5f, 0}},
                                    std::pair{"Left", Vec2{0, 0.5f}}, std::pair{"Right", Vec2{1, 0.5f}}}) {
            Element& button = canvasElement.CreateChild(name);
            button.SetAnchors(anchor, anchor);
            // Using the anchor as pivot sets each button flush against the middle of its canvas
            // edge, where a wrong scale or offset shows most.
            button.SetPivot(anchor);
            button.SetSizeDelta({160, 160});
            // No graphic is added, so the hit expected below rests on a component that wants the
            // pointer.
            button.AddComponent<Recorder>();
        }
    });
    // The design's own 9:16 shape, then a taller screen, then one wider than it is high.
    for (auto [width, height] : {std::pair{540, 960}, std::pair{540, 1260}, std::pair{1280, 800}}) {
        engine.SetScreenSize(width, height);
        // The canvas has to take up the new size before button positions are read from it.
        engine.Step();
        for (const char* name : {"Top", "Bottom", "Left", "Right"}) {
            const Element& button = *engine.scenes().activeScene()->root().Find(name);
            const Vec2 centre = canvas->WorldToScreen(button.TransformPoint(button.rect().center()));
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + name);
            // The hit test alone could agree with the canvas about a button lying off the side of
            // the screen, so the position is checked too.
            EXPECT_GE(centre.x, 0);
            EXPECT_LE(centre.x, static_cast<float>(width));
            Element* hit = router.HitTest(centre);
            EXPECT_EQ(hit ? hit->name() : "-", name);
        }
    }
}

TEST_F(PointerRouting, ClicksFireOnReleaseOverThePressedElement) {
    Element* button = nullptr;
    Build([&](Element& root) {
        button = &Box(root, "Button", 0, 0, 400, 400);
        button->AddComponent<Image>();
        button->AddComponent<Recorder>(&log);
        Element& other = Box(root, "Other", 600, 0, 400, 400);
        other.AddComponent<Image>();
        other.AddComponent<Recorder>(&log);
    });

    router.PointerDown(Screen(100, 100));
    router.PointerMove(Screen(150, 100));
    router.PointerUp(Screen(150, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:drag", "Button:up", "Button:click"}));

    // Dragging off over another element keeps the gesture on the pressed one; no click.
    log.clear();
    router.PointerDown(Screen(100, 100));
    // Canvas (700, 100) is inside Other, which spans x 600 to 1000, yet Other must not appear in
    // the log.
    router.PointerMove(Screen(700, 100));
    router.PointerUp(Screen(700, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:drag", "Button:up"}));
    // With no click sent, the last event kept is the release: it still carries the original press
    // point beside the current one.
    const PointerEvent& e = button->GetComponent<Recorder>()->last;
    EXPECT_EQ(e.pressPosition, Screen(100, 100));
    EXPECT_EQ(e.position, Screen(700, 100));
    EXPECT_EQ(e.pressed, button);

    // Moving without a press, or in place, sends nothing.
    log.clear();
    router.PointerMove(Screen(100, 100));
    router.PointerDown(Screen(100, 100));
    // Same point as the press, so there is no movement to report as a drag.
    router.PointerMove(Screen(100, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down"}));
}

TEST_F(PointerRouting, LabelsAndIconsPassTheirPressToTheButtonAroundThem) {
    Build([&](Element& root) {
        Element& button = Box(root, "Button", 0, 0, 400, 400);
        button.AddComponent<Image>();
        button.AddComponent<Recorder>(&log);
        Box(button, "Icon", 0, 0, 200, 200).AddComponent<Image>();
    });
    // The hit test names the icon itself; only the press hooks go up to the ancestor that wants
    // the pointer.
    EXPECT_EQ(HitName(100, 100), "Icon");
    router.PointerDown(Screen(100, 100));
    router.PointerUp(Screen(100, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(PointerRouting, TouchesAreSeparateGesturesAndAGoneElementEndsItsGesture) {
    Element* a = nullptr;
    Build([&](Element& root) {
        a = &Box(root, "A", 0, 0, 400, 400);
        a->AddComponent<Image>();
        a->AddComponent<Recorder>(&log);
        Element& b = Box(root, "B", 600, 0, 400, 400);
        b.AddComponent<Image>();
        b.AddComponent<Recorder>(&log);
    });
    router.PointerDown(Screen(100, 100), 1);
    router.PointerDown(Screen(700, 100), 2);
    router.PointerUp(Screen(700, 100), 2);
    // The second touch has come and gone, and the first still holds its own pressed element.
    EXPECT_EQ(router.pressed(1), a);
    // A is removed while touch 1 is still down. Had it stayed, the move and release below would
    // have logged a drag, an up and a click.
    a->Destroy();
    engine.Step();
    router.PointerMove(Screen(120, 100), 1);
    router.PointerUp(Screen(120, 100), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "B:down", "B:up", "B:click"}));
    EXPECT_EQ(router.pressed(1), nullptr);
}

TEST_F(PointerRouting, TextGoesToTheComponentThatAsked) {
    Recorder* field = nullptr;
    Build([&](Element& root) { field = &Box(root, "Field", 0, 0, 100, 100).AddComponent<Recorder>(&log); });
    router.SendText("ignored");
    router.RequestTextInput(*field);
    EXPECT_TRUE(router.wantsTextInput());
    router.SendText("ş");
    router.ReleaseTextInput(*field);
    router.SendText("after");
    EXPECT_EQ(log, (std::vector<std::string>{"Field:text:ş"}));
}

TEST_F(PointerRouting, KeysGoToTheNewestListenerThatUsesThemAndTextFieldsComeFirst) {
    Recorder *wheel = nullptr, *panel = nullptr, *field = nullptr;
    Build([&](Element& root) {
        wheel = &Box(root, "Wheel", 0, 0, 100, 100).AddComponent<Recorder>(&log);
        panel = &Box(root, "Panel", 200, 0, 100, 100).AddComponent<Recorder>(&log);
        field = &Box(root, "Field", 400, 0, 100, 100).AddComponent<Recorder>(&log);
    });
    // Nobody listens and no field has asked for text, so the key is reported as unused.
    EXPECT_FALSE(router.SendKey({KeyPress::Key::Text, "a"}));
    wheel->usesKeys = true;
    router.ListenToKeys(*wheel);
    router.ListenToKeys(*panel);  // listens, uses nothing: the key goes on to the wheel
    EXPECT_TRUE(router.hasKeyListeners());
    EXPECT_TRUE(router.SendKey({KeyPress::Key::Text, "b"}));
    // Panel began listening last and is asked first. Now that it uses the key, Wheel no longer
    // hears of it, unlike with "b", which both logged.
    panel->usesKeys = true;
    EXPECT_TRUE(router.SendKey({KeyPress::Key::Text, "c"}));
    // A field that asked for text takes text and the editing keys as text, and nothing else.
    router.RequestTextInput(*field);
    EXPECT_TRUE(router.SendKey({KeyPress::Key::Text, "d"}));
    EXPECT_TRUE(router.SendKey({KeyPress::Key::Backspace, ""}));
    // Panel is still listening and would use the key, but the field's request keeps it from the
    // listeners, so Escape is reported unused and logged by no one.
    EXPECT_FALSE(router.SendKey({KeyPress::Key::Escape, ""}));
    router.ReleaseTextInput(*field);
    // A disabled listener is passed over; one that stopped listening hears nothing.
    panel->SetEnabled(false);
    EXPECT_TRUE(router.SendKey({KeyPress::Key::Text, "e"}));
    router.StopListeningToKeys(*wheel);
    // Only the disabled Panel is still listening, so the key finds no taker.
    EXPECT_FALSE(router.SendKey({KeyPress::Key::Text, "f"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:key:b", "Wheel:key:b", "Panel:key:c", "Field:text:d", "Field:text:\b",
                                             "Wheel:key:e"}));
}

}  // namespace
}  // namespace engine
