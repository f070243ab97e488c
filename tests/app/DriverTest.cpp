// The driver in-process: a tap on a named button and its visible result, and bad commands.
#include <gtest/gtest.h>

#include <sstream>

#include "Driver.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameTimes.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"

namespace Lexilink {
namespace {

using engine::Element;
using Json = Driver::Json;

// Counts its clicks on a label, like the game's buttons show their effect.
class Counter : public engine::ComponentBase<Counter> {
public:
    // Marks the element as a pointer target. The Result label has no such component, and the
    // elements list reports it as not interactable.
    bool WantsPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEvent&) override {
        ++clicks;
        // The label is optional: the second button in ATapByNamePrefersTheElementOnTheScreen has a
        // Counter without one.
        if (label) label->SetText("Clicked " + std::to_string(clicks));
        // Burns CPU time instead of sleeping, so that a slow click shows in the CPU figures as
        // well as the wall figures. With busyMicros at 0 the loop ends at its first check.
        const std::int64_t start = engine::FrameTimes::ThreadCpuMicros();
        while (engine::FrameTimes::ThreadCpuMicros() - start < busyMicros) {
        }
    }
    engine::Text* label = nullptr;
    int clicks = 0;
    std::int64_t busyMicros = 0;  // CPU time a click takes
};

// Builds one small scene on a renderer that draws nothing, and sends the driver commands as text.
// Tests read the effect both from the answers and directly from counter, which the scene builder
// fills in.
class DriverRun : public ::testing::Test {
protected:
    // The renderer is 540x960 and the root 1080x1920, so one canvas unit is half a pixel. The
    // builder only runs at LoadSceneNow below, which is why it can use members through this.
    DriverRun()
        : frames(engine, std::make_unique<engine::NullRenderer>(540, 960)), router(engine), driver(engine, router, &frames) {
        engine.scenes().RegisterBuilder("Test", [this](engine::Scene& s) {
            // With the pivot and the children's anchors at (0, 0), an anchored position is simply
            // a canvas coordinate counted from the lower left corner.
            s.root().SetPivot({0, 0});
            s.root().SetSizeDelta({1080, 1920});
            Element& button = s.root().CreateChild("PlayButton");
            button.SetAnchors({0, 0}, {0, 0});
            button.SetSizeDelta({400, 200});
            button.SetAnchoredPosition({540, 400});
            button.AddComponent<engine::Image>();
            counter = &button.AddComponent<Counter>();
            Element& label = s.root().CreateChild("Result");
            label.SetAnchors({0, 0}, {0, 0});
            label.SetSizeDelta({600, 100});
            label.SetAnchoredPosition({540, 1500});
            // The button exists before its label, so the counter gets its label only here.
            counter->label = &label.AddComponent<engine::Text>();
            Element& hidden = s.root().CreateChild("Hidden");
            // An inactive element must be missing from the elements list, and a tap on it must
            // fail like a tap on an unknown name.
            hidden.SetActive(false);
        });
        engine.scenes().LoadSceneNow("Test");
    }

    // Goes through text, so that each command passes the driver's own JSON parsing.
    Json Send(const Json& command) { return driver.Handle(command.dump()); }

    // Declared before the members that are constructed with a reference to it, so it is built
    // first and destroyed last.
    engine::Engine engine;
    engine::FrameRenderer frames;
    engine::PointerRouter router;
    Driver driver;
    Counter* counter = nullptr;
};

TEST_F(DriverRun, TapsANamedButtonAndReadsTheResult) {
    // Canvas y grows upwards and screen y downwards: x is 540 / 2 = 270, and y is 960 - 400 / 2 =
    // 760.
    const Json tap = Send({{"cmd", "tap"}, {"name", "PlayButton"}});
    ASSERT_TRUE(tap["ok"].get<bool>()) << tap.dump();
    EXPECT_EQ(tap["target"], "PlayButton");
    EXPECT_FLOAT_EQ(tap["x"].get<float>(), 270);   // canvas (540, 400) on a half-size screen
    EXPECT_FLOAT_EQ(tap["y"].get<float>(), 760);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->label->text(), "Clicked 1");

    // The same by raw pointer events at screen coordinates.
    EXPECT_TRUE(Send({{"cmd", "pointer"}, {"action", "down"}, {"x", 270}, {"y", 760}})["ok"].get<bool>());
    // The button covers 170 to 370 pixels across, so a move from 270 to 280 stays on it and the
    // release still counts as a click.
    EXPECT_EQ(Send({{"cmd", "pointer"}, {"action", "move"}, {"x", 280}, {"y", 760}})["pressed"], "PlayButton");
    EXPECT_TRUE(Send({{"cmd", "pointer"}, {"action", "up"}, {"x", 280}, {"y", 760}})["ok"].get<bool>());
    EXPECT_EQ(counter->clicks, 2);

    const Json list = Send({{"cmd", "elements"}});
    ASSERT_TRUE(list["ok"].get<bool>());
    std::map<std::string, Json> byName;
    // A repeated name would keep only its last entry; the names in this scene are unique.
    for (const Json& e : list["elements"]) byName[e["name"].get<std::string>()] = e;
    ASSERT_TRUE(byName.count("PlayButton"));
    EXPECT_FALSE(byName.count("Hidden"));
    // The list gives the left edge, not the centre: 270 - 200 / 2 = 170, with the width of 400
    // canvas units halved to 200 pixels.
    EXPECT_FLOAT_EQ(byName["PlayButton"]["x"].get<float>(), 170);
    EXPECT_FLOAT_EQ(byName["PlayButton"]["width"].get<float>(), 200);
    EXPECT_TRUE(byName["PlayButton"]["interactable"].get<bool>());
    EXPECT_FALSE(byName["Result"]["interactable"].get<bool>());
}

// A screen that slid away keeps its elements active beside the showing one's, under the same
// names: a tap by name goes to the one on the screen.
TEST_F(DriverRun, ATapByNamePrefersTheElementOnTheScreen) {
    Element& root = engine.scenes().activeScene()->root();
    Element& away = root.CreateChild("PlayButton");
    away.SetAnchors({0, 0}, {0, 0});
    away.SetSizeDelta({400, 200});
    // One canvas width to the left: the centre is at -540, or -270 pixels, so the button spans
    // -370 to -170 and no part of it is visible.
    away.SetAnchoredPosition({540 - 1080, 400});
    away.AddComponent<engine::Image>();
    auto& awayCounter = away.AddComponent<Counter>();
    // Puts the off-screen button first among its siblings, so that a search taking the first match
    // by name would pick the wrong one.
    away.SetSiblingIndex(0);

    const Json tap = Send({{"cmd", "tap"}, {"name", "PlayButton"}});
    ASSERT_TRUE(tap["ok"].get<bool>()) << tap.dump();
    EXPECT_FLOAT_EQ(tap["x"].get<float>(), 270);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(awayCounter.clicks, 0);
}

// The screen takes the new size as the next frame begins, as after a window's resize.
TEST_F(DriverRun, ResizeChangesTheScreenFromTheNextFrameOn) {
    const Json answer = Send({{"cmd", "resize"}, {"width", 1280}, {"height", 720}});
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer["width"], 1280);
    EXPECT_EQ(answer["height"], 720);
    // A tenth of a second is six frames; the size is read from the engine only after them, because
    // the command alone need not have changed it yet.
    Send({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(engine.screenWidth(), 1280);
    EXPECT_EQ(engine.screenHeight(), 720);
}

TEST_F(DriverRun, AdvanceStepsVirtualTimeAtSixtyFrames) {
    const Json answer = Send({{"cmd", "advance"}, {"seconds", 0.5}});
    ASSERT_TRUE(answer["ok"].get<bool>());
    // 0.5 s at 60 frames a second is 30 frames. The engine's own count is also 30, so loading the
    // scene stepped none.
    EXPECT_EQ(answer["frames"].get<int>(), 30);
    EXPECT_EQ(engine.time().frameCount(), 30u);
}

TEST_F(DriverRun, FramesReportsPerFrameTimesWithATapCountedInTheFrameAfterIt) {
    // Six frames run before the tap, so its cost belongs to frame 7. The 0.4 s after it add 24
    // more, which makes the 30 frames counted below.
    Send({{"cmd", "advance"}, {"seconds", 0.1}});
    counter->busyMicros = 30'000;
    Send({{"cmd", "tap"}, {"name", "PlayButton"}});
    Send({{"cmd", "advance"}, {"seconds", 0.4}});
    Json answer = Send({{"cmd", "frames"}, {"clear", true}});
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer["count"].get<int>(), 30);
    EXPECT_EQ(answer["frame"].get<int>(), 30);
    EXPECT_EQ(answer["cpu"]["maxFrame"].get<int>(), 7);  // the first frame after the tap
    // The click burned 30,000 microseconds, so 30 ms is a floor for the slowest frame. One slow
    // frame in 30 leaves the median low, which shows that the cost was not spread over the others.
    EXPECT_GE(answer["cpu"]["maxMs"].get<double>(), 30);
    EXPECT_LT(answer["cpu"]["medianMs"].get<double>(), 5);
    EXPECT_GE(answer["cpu"]["p99Ms"].get<double>(), answer["cpu"]["medianMs"].get<double>());
    EXPECT_GE(answer["wall"]["maxMs"].get<double>(), 30);

    answer = Send({{"cmd", "frames"}});  // cleared by the last one
    EXPECT_EQ(answer["count"].get<int>(), 0);
    // The clear option must be a real boolean; the number 1 is refused rather than converted.
    EXPECT_FALSE(Send({{"cmd", "frames"}, {"clear", 1}})["ok"].get<bool>());
}

// Checks the engine's own flag after each command, since an ok answer alone would not show that
// the command reached it.
TEST_F(DriverRun, PauseAndResumeReachTheEngine) {
    EXPECT_TRUE(Send({{"cmd", "pause"}})["ok"].get<bool>());
    EXPECT_TRUE(engine.paused());
    EXPECT_TRUE(Send({{"cmd", "resume"}})["ok"].get<bool>());
    EXPECT_FALSE(engine.paused());
}

TEST_F(DriverRun, BadCommandsAnswerAnErrorAndTheDriverGoesOn) {
    // Each row pairs a raw line with a fragment of the expected error. The lines go to Handle
    // directly because the first is not JSON and could not pass through Send.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"not json", "not JSON"},
        {"[1,2]", "JSON object"},
        {R"({"seconds":1})", "missing \"cmd\""},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"advance"})", "\"seconds\" must be a number"},
        {R"({"cmd":"advance","seconds":-1})", "between 0 and 3600"},
        {R"({"cmd":"advance","seconds":"1"})", "must be a number"},
        {R"({"cmd":"pointer","action":"wiggle","x":1,"y":1})", "\"action\""},
        {R"({"cmd":"tap","name":"Hidden"})", "no active element named \"Hidden\""},
        {R"({"cmd":"tap","name":"Nobody"})", "no active element named \"Nobody\""},
        {R"({"cmd":"tap","x":"left","y":1})", "\"x\" must be a number"},
        {R"({"cmd":"screenshot"})", "\"path\" must be a string"},
        {R"({"cmd":"screenshot","path":"/tmp/x.png"})", "cannot write a screenshot"},  // null renderer
        {R"({"cmd":"resize","width":1280})", "\"height\" must be a number"},
        {R"({"cmd":"resize","width":8,"height":720})", "from 16 to 8192"},
        {R"({"cmd":"resize","width":1280.5,"height":720})", "whole numbers"},
    };
    for (const auto& c : cases) {
        const Json answer = driver.Handle(c.line);
        EXPECT_FALSE(answer["ok"].get<bool>()) << c.line;
        // A missing error field reads as an empty string, which contains none of the fragments, so
        // the check fails with the full answer printed.
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << c.line << " → " << answer.dump();
    }

    // Five lines go in: garbage, an empty line, an advance, a quit and one more advance. The empty
    // line gets no answer and the last line is never reached, which leaves three answers.
    std::istringstream in("garbage\n\n{\"cmd\":\"advance\",\"seconds\":0.1}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"advance\",\"seconds\":1}\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out), 1);
    std::istringstream answers(out.str());
    std::vector<Json> lines;
    for (std::string line; std::getline(answers, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 3u);  // nothing is read after quit
    EXPECT_FALSE(lines[0]["ok"].get<bool>());
    EXPECT_TRUE(lines[1]["ok"].get<bool>());
    EXPECT_TRUE(lines[2]["ok"].get<bool>());
    EXPECT_TRUE(driver.quitRequested());
}

TEST_F(DriverRun, ANewCommandIsOneRegistration) {
    // The handler returns only its own field; the ok checked below is added by the driver. It
    // reads counter when it is called, so it sees the tap made after the registration.
    driver.Register("clicks", [this](const Json&, Driver&) { return Json{{"clicks", counter->clicks}}; });
    Send({{"cmd", "tap"}, {"name", "PlayButton"}});
    const Json answer = Send({{"cmd", "clicks"}});
    EXPECT_TRUE(answer["ok"].get<bool>());
    EXPECT_EQ(answer["clicks"].get<int>(), 1);
    // The list of commands must include names registered at run time.
    const Json names = Send({{"cmd", "commands"}});
    EXPECT_NE(std::find(names["commands"].begin(), names["commands"].end(), "clicks"), names["commands"].end());
}

}  // namespace
}  // namespace Lexilink
