// Offscreen frames of the level view in mid-play, for a crossword and for a word list, checked
// by pixel probes: a found square in the pack colour, a hidden square empty, a hinted letter
// drawn on a plain square, and the line in the pack colour between the selected letters.
// Set LEXILINK_SCREENSHOT_DIR to keep the frames as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>

#include "board/LetterUI.h"
#include "board/CellPalette.h"
#include "board/LetterWheel.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "core/GameController.h"
#include "core/LevelData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "scenes/BoardTemplates.h"
#include "scenes/LevelView.h"
#include "scenes/LevelViewController.h"

namespace engine {
// Lets the probes print pixels.
inline std::ostream& operator<<(std::ostream& os, const Rgba8& c) {
    // The casts make the channels print as numbers; an 8-bit value would otherwise be written as a
    // character.
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine

namespace Lexilink {
namespace {

using engine::Rgba8;
using engine::Vec2;

// SPARE fills row 0 and RAPS row 4; SPEAR runs down column 0 and REAPS down column 3. The words
// cross at the four corners of that frame, for example at (4, 3), where the S of REAPS is also the
// last letter of RAPS.
constexpr const char* kCrossword = R"({"id":"shot-grid","type":0,"letters":"SPARE","rowCount":5,"colCount":5,
 "words":[{"word":"SPARE","vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[2]},
          {"word":"SPEAR","vertical":true,"rowIndex":0,"colIndex":0},
          {"word":"REAPS","vertical":true,"rowIndex":0,"colIndex":3},
          {"word":"RAPS","vertical":false,"rowIndex":4,"colIndex":0}]})";

// Every word here can be spelled from the five letters of the wheel, and TONE, NOTE and STONE let
// the test find one word while others stay hidden.
constexpr const char* kWordList = R"({"id":"shot-list","type":1,"letters":"STONE",
 "words":[{"word":"NOTE"},{"word":"TONE"},{"word":"ONSET","awardCoins":true},{"word":"STONE"},{"word":"NOTES"}]})";

// Runs the real level view on an offscreen renderer. A test builds a level, drags a word and
// releases it, gives a hint, starts a second drag that it leaves unfinished, and only then probes
// the pixels of one captured frame.
class BoardScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("lexilink-board-shot-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        engine::Platform::Options options;
        options.dataDirectory = dataDir_;
        // A fixed seed makes whatever draws on the platform's random numbers repeat from run to
        // run.
        options.seed = 42;
        platform_ = std::make_unique<engine::Platform>(std::move(options));
        auto renderer = engine::SdlRenderer::CreateOffscreen(540, 960);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // without a renderer.
        ASSERT_NE(renderer, nullptr);
        frames_ = std::make_unique<engine::FrameRenderer>(engine_, std::move(renderer));
        router_ = std::make_unique<engine::PointerRouter>(engine_);
    }
    void TearDown() override {
        // The scene goes first, while the platform, renderer and router it was running with still
        // exist.
        engine_.scenes().UnloadActive();
        std::error_code ec;
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        std::filesystem::remove_all(dataDir_, ec);
    }

    // The returned view belongs to the scene and is valid until TearDown unloads it.
    LevelViewController& Build(const char* level) {
        LevelViewOptions options = DefaultLevelViewOptions();
        options.levelFile = TextAsset::FromText(level, "test level");
        // One list of accepted words serves both levels.
        options.wordFile = TextAsset::FromText("NOTE\nTONE\nSTONE\nONSET\nNOTES\nSPARE\nSPEAR\nREAPS\nRAPS\n");
        options.background.clear();
        LevelViewController* view = nullptr;
        // The builder captures the local options and view by reference. That holds because
        // LoadSceneNow runs it before this method returns; loading the scene again later would use
        // dead references.
        engine_.scenes().RegisterBuilder("Shot", [&](engine::Scene& scene) { view = &BuildLevelView(scene, options); });
        engine_.scenes().LoadSceneNow("Shot");
        engine_.Step();  // the view starts its level
        return *view;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }

    // Where a point of an element's local space lands on the screen.
    static Vec2 Screen(const engine::Element& e, Vec2 local = {}) {
        // The same conversion serves the pointer events and the pixel probes, so a tap and a probe
        // on one element meet at the same screen point.
        return engine::Canvas::Of(e)->WorldToScreen(e.TransformPoint(local));
    }
    // Presses on the wheel's letters of the word in turn and keeps the finger on the last one.
    void DragAcross(LetterWheel& wheel, const std::string& word) {
        bool first = true;
        for (char c : word) {
            LetterUI* letter = nullptr;
            // Skips letters that are already selected, so a word with a repeated letter would move
            // on to the next matching one on the wheel.
            for (LetterUI* l : wheel.letterUIs)
                if (l->letterText->text() == std::string(1, c) &&
                    std::find(wheel.selectedLetterUIs.begin(), wheel.selectedLetterUIs.end(), l) == wheel.selectedLetterUIs.end()) {
                    letter = l;
                    break;
                }
            // A fatal assertion leaves only this helper, not the test that called it.
            ASSERT_NE(letter, nullptr) << c;
            const Vec2 p = Screen(letter->element());
            // One press, then moves: the pointer stays down at the end, so the selection and its
            // line remain on the screen until Release.
            if (first) router_->PointerDown(p);
            else router_->PointerMove(p);
            first = false;
            // The frames run before the next letter is looked up, since that lookup relies on the
            // wheel's current selection.
            Frames(2);
        }
    }
    void Release(LetterWheel& wheel) {
        // Lets go over the last selected letter, so the release adds no other. It needs a
        // selection, so DragAcross must have come first.
        router_->PointerUp(Screen(wheel.selectedLetterUIs.back()->element()));
        Frames(45);
    }

    Rgba8 Pixel(Vec2 screen) {
        // The first probe captures the frame and later ones reuse it, so all checks see one
        // moment. Changes made after the first probe are not seen, which is why the tests finish
        // their play before probing.
        if (!frame_) frame_ = frames_->CaptureFrame();
        return frame_->At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    void Keep(const std::string& name) {
        // An unset and an empty variable both mean that nothing is written.
        if (const char* dir = std::getenv("LEXILINK_SCREENSHOT_DIR"); dir && *dir)
            frames_->SaveScreenshot((std::filesystem::path(dir) / name).string());
    }
    static Rgba8 ToRgba(engine::Color c) {
        // Rounds to the nearest step, after clamping so that the value fits a byte: 0.5 becomes
        // 127.5 + 0.5 = 128.
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b), 255};
    }
    static bool Near(Rgba8 a, Rgba8 b, int tolerance = 8) {
        // Compares each channel on its own and ignores alpha. With the default tolerance 100
        // matches 108 but not 109.
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static bool Bright(Rgba8 a) { return a.r > 215 && a.g > 215 && a.b > 215; }
    // Blue may be higher than red and green, so a dark bluish letter still counts as dark.
    static bool Dark(Rgba8 a) { return a.r < 110 && a.g < 110 && a.b < 140; }
    // Whether some pixel of the square around a screen point is dark (a drawn letter).
    bool AnyDarkAround(Vec2 centre, int radius) {
        // Both ends are included: radius 6 looks at 13 x 13 = 169 pixels.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (Dark(Pixel({centre.x + dx, centre.y + dy}))) return true;
        return false;
    }
    // A point inside a cell's square, near its lower-left corner and clear of the letter.
    static Vec2 CellCorner(const WordBoardCell& cell) {
        const engine::Rect r = cell.element().rect();
        // A fifth of the way in from both edges: in a cell 100 units wide and high, 20 from the
        // left and 20 from the bottom.
        return Screen(cell.element(), {r.x + r.width * 0.2f, r.y + r.height * 0.2f});
    }

    // Checks the found, hidden and hinted cells and the line of a mid-play frame.
    void ProbeMidPlay(LevelViewController& view, WordBoardCell& found, WordBoardCell& hidden, WordBoardCell& hinted) {
        const engine::Color packColor = view.game->CurrentActiveLevel()->packInfo->color;
        const Rgba8 pack = ToRgba(packColor);
        // A found square is compared with the palette's shade for the pack, while the line and the
        // indicators below are compared with the pack colour itself.
        EXPECT_TRUE(Near(Pixel(CellCorner(found)), ToRgba(CellPalette::Current().Found(packColor))))
            << "found square " << Pixel(CellCorner(found));
        // Two checks on the hidden square: a bright face near the corner, and no dark pixel in the
        // middle, where a letter would be.
        EXPECT_TRUE(Bright(Pixel(CellCorner(hidden)))) << "hidden square " << Pixel(CellCorner(hidden));
        EXPECT_FALSE(AnyDarkAround(Screen(hidden.element()), 6)) << "a hidden square shows no letter";
        EXPECT_TRUE(Near(Pixel(CellCorner(hinted)), ToRgba(CellPalette::Current().hint)))
            << "a hinted square has its own face " << Pixel(CellCorner(hinted));
        EXPECT_TRUE(AnyDarkAround(Screen(hinted.element()), 6)) << "a hinted square shows its letter";

        LetterWheel& wheel = *view.wheel;
        // The line needs two ends; without them the indexing below would run past the selection.
        ASSERT_GE(wheel.selectedLetterUIs.size(), 2u);
        const Vec2 a = Screen(wheel.selectedLetterUIs[0]->element());
        const Vec2 b = Screen(wheel.selectedLetterUIs[1]->element());
        // Half the sum of two points is their midpoint: (100, 200) and (300, 400) give (200, 300),
        // away from both letters.
        EXPECT_TRUE(Near(Pixel((a + b) * 0.5f), pack)) << "line between the first two letters " << Pixel((a + b) * 0.5f);
        // A selected letter sits on its indicator; an unselected one on the plain wheel.
        const float below = 25.0f;  // screen pixels under the letter's centre, clear of the glyph
        // Screen y grows downwards, so adding to it moves below the letter.
        EXPECT_TRUE(Near(Pixel(a + Vec2{0, below}), pack)) << Pixel(a + Vec2{0, below});
        // Checks the rest of the wheel too: after RAP on the letters SPARE these are S and E, and
        // they must not carry an indicator.
        for (LetterUI* l : wheel.letterUIs)
            if (std::find(wheel.selectedLetterUIs.begin(), wheel.selectedLetterUIs.end(), l) == wheel.selectedLetterUIs.end()) {
                const Vec2 p = Screen(l->element()) + Vec2{0, below};
                EXPECT_TRUE(Bright(Pixel(p))) << "unselected letter " << l->letterText->text() << " " << Pixel(p);
            }
    }

    // Declared first, so it is in place before the other members are built and outlives them.
    engine::LogCapture quiet_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Platform> platform_;
    // Comes before the frame renderer and the router, which are built with a reference to it, and
    // is therefore destroyed after them.
    engine::Engine engine_;
    std::unique_ptr<engine::FrameRenderer> frames_;
    std::unique_ptr<engine::PointerRouter> router_;
    std::shared_ptr<engine::Picture> frame_;
};

TEST_F(BoardScreenshotTest, CrosswordInMidPlay) {
    LevelViewController& view = Build(kCrossword);
    const LevelData& level = *view.game->CurrentActiveLevel()->levelData;
    DragAcross(*view.wheel, "SPARE");
    Release(*view.wheel);
    // Row 0, column 2 is the A of SPARE. The assertion makes sure the word was accepted before its
    // colour is judged.
    ASSERT_EQ(view.grid->CellAt(0, 2)->CurrentState, WordBoardCell::State::Found);
    // Letter 2 of REAPS, counted from 0, is its A. The word starts at row 0 in column 3, so the
    // hint lands on cell (2, 3), which SPARE does not touch.
    view.grid->ShowLetterForHint(*level.GetLevelWordData("REAPS"), 2);
    Frames(45);
    // This drag is never released, so the frame shows a selection in progress.
    DragAcross(*view.wheel, "RAP");
    Keep("board_crossword_midplay.png");
    // Cell (4, 1) is the A of RAPS. It lies on neither the found word nor the hinted letter, so it
    // must still be hidden.
    ProbeMidPlay(view, *view.grid->CellAt(0, 2), *view.grid->CellAt(4, 1), *view.grid->CellAt(2, 3));
}

TEST_F(BoardScreenshotTest, WordListInMidPlay) {
    LevelViewController& view = Build(kWordList);
    const LevelData& level = *view.game->CurrentActiveLevel()->levelData;
    DragAcross(*view.wheel, "TONE");
    Release(*view.wheel);
    // The cells come in the order of the word's letters, so index 1 is the O of TONE.
    const auto tone = view.list->GetWordGridCells(*level.GetLevelWordData("TONE"));
    ASSERT_EQ(tone[0]->CurrentState, WordBoardCell::State::Found);
    // Shows only the S of STONE, so one word supplies both the hinted cell 0 and the hidden cell
    // 3.
    view.list->ShowLetterForHint(*level.GetLevelWordData("STONE"), 0);
    Frames(45);
    DragAcross(*view.wheel, "NOT");
    Keep("board_wordlist_midplay.png");
    const auto stone = view.list->GetWordGridCells(*level.GetLevelWordData("STONE"));
    ProbeMidPlay(view, *tone[1], *stone[3], *stone[0]);
}

}  // namespace
}  // namespace Lexilink
