// Revealing words and hinted letters: states, which animations start with which delays,
// resuming a level, the switch that turns animation off, and the shake of a word found again.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "board/CellPalette.h"
#include "board/UIAnimation.h"
#include "board/WordBoardGrid.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/BoardTemplates.h"

namespace Lexilink {
namespace {

using testing::BoardScene;
using testing::TestLevel;
using State = WordBoardCell::State;
using Type = UIAnimation::Type;

// FOUR across in row 1; FROG down from its F shares the F square.
constexpr const char* kLevel = R"({"id":"t-2","type":0,"letters":"FOURG","rowCount":4,"colCount":4,
  "words":[{"word":"FOUR","vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[1]},
           {"word":"FROG","vertical":true,"rowIndex":0,"colIndex":0}]})";

// Keeps one configured 600 by 600 grid and one level per test. SetUp stops short of laying the
// level out, so a test can first change the record or the grid's switches and then call Setup.
class WordBoardTest : public BoardScene {
protected:
    void SetUp() override {
        // The base goes first because the canvas used below is set up by BoardScene.
        BoardScene::SetUp();
        engine::Element& e = Area("grid", {600, 600});
        grid = &e.AddComponent<WordBoardGrid>();
        grid->wordBoardCellTemplate = &BoardTemplates::CreateCellTemplate(*canvas);
        BoardTemplates::ConfigureBoard(*grid);
        grid->Initialize();
        level = std::make_unique<TestLevel>(kLevel);
    }
    // Needs a Setup before it; the cells come back in the order of the word's letters.
    std::vector<WordBoardCell*> Cells(const std::string& word) { return grid->GetWordGridCells(level->Word(word)); }
    // Gives null when no animation of that type sits on the element. The tests rely on this to
    // prove that something was not animated.
    static UIAnimation* Anim(engine::Element& e, Type type) { return UIAnimation::GetAnimation(e, type); }
    static UIAnimation* TextAnim(WordBoardCell* c, Type type) { return Anim(c->letterText->element(), type); }
    static UIAnimation* BackgroundAnim(WordBoardCell* c) { return Anim(c->letterBackground->element(), Type::Color); }

    // Borrowed from the element that owns the component, so the fixture does not delete it.
    WordBoardGrid* grid = nullptr;
    std::unique_ptr<TestLevel> level;
};

TEST_F(WordBoardTest, AFoundWordFadesAndScalesInWithStaggeredDelays) {
    grid->Setup(level->Active());
    grid->ShowWord(level->Word("FOUR"), true, false);
    const auto cells = Cells("FOUR");
    for (size_t i = 0; i < cells.size(); ++i) {
        WordBoardCell* cell = cells[i];
        EXPECT_EQ(cell->CurrentState, State::Found);
        EXPECT_TRUE(cell->letterBackground->element().activeSelf());
        // A blank letter needs four animations at once: colour of the text, colour of the
        // background and both scale axes. Sharing one delay keeps the parts of a letter together.
        for (UIAnimation* anim : {TextAnim(cell, Type::Color), BackgroundAnim(cell), TextAnim(cell, Type::ScaleX),
                                  TextAnim(cell, Type::ScaleY)}) {
            ASSERT_NE(anim, nullptr) << "letter " << i;
            // The delay grows by 0.01 s per letter, so F starts at 0 and R, letter 3, at 0.03 s.
            EXPECT_NEAR(anim->startDelay, 0.01f * static_cast<float>(i), 1e-6) << "letter " << i;
            EXPECT_EQ(anim->style, UIAnimation::Style::Custom);
            EXPECT_FLOAT_EQ(anim->duration, 0.5f);
        }
    }
    // A delayed letter already shows the start of its animation while it waits.
    EXPECT_FLOAT_EQ(cells[3]->letterText->element().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(cells[3]->letterText->color().a, 0.0f);
    // R ends last, at 0.03 + 0.5 = 0.53 s. Three frames make 0.05 s, as the shake test below
    // counts them, so 45 frames are 0.75 s and every letter is done.
    Frames(45);
    for (WordBoardCell* cell : cells) {
        EXPECT_FLOAT_EQ(cell->letterText->element().localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(cell->letterText->color().a, 1.0f);
        EXPECT_EQ(cell->letterText->color(), cell->foundTextColor);
        EXPECT_EQ(cell->letterBackground->color(), CellPalette::Current().Found(level->pack.color));
        EXPECT_EQ(TextAnim(cell, Type::Color), nullptr);  // finished animations remove themselves
    }
}

TEST_F(WordBoardTest, AHintedLetterThenItsWordKeepsTheLetterAndOnlyChangesColour) {
    grid->Setup(level->Active());
    // Letter 2 of FOUR is the U, which FROG does not share. A hint shows the letter but leaves the
    // background hidden, and that is how it differs from a found cell.
    grid->ShowLetterForHint(level->Word("FOUR"), 2, true, false);
    WordBoardCell* u = Cells("FOUR")[2];
    EXPECT_EQ(u->CurrentState, State::Hint);
    EXPECT_FALSE(u->letterBackground->element().activeSelf());
    ASSERT_NE(TextAnim(u, Type::ScaleX), nullptr);
    EXPECT_EQ(BackgroundAnim(u), nullptr);
    // The hint's own scaling must end and remove itself here; otherwise the later check for a null
    // ScaleX would meet the old animation.
    Frames(45);
    EXPECT_EQ(u->letterText->color(), u->normalTextColor);
    EXPECT_EQ(u->letterText->text(), "U");

    grid->ShowWord(level->Word("FOUR"), true, false);
    EXPECT_EQ(u->CurrentState, State::Found);
    // The hinted letter fades in its background and changes colour; it does not pop again.
    EXPECT_EQ(TextAnim(u, Type::ScaleX), nullptr);
    ASSERT_NE(BackgroundAnim(u), nullptr);
    UIAnimation* colour = TextAnim(u, Type::Color);
    ASSERT_NE(colour, nullptr);
    // The fade has to start from the colour the hint left on screen, or the letter would jump
    // before changing.
    EXPECT_EQ(colour->fromColor, u->normalTextColor);
    EXPECT_EQ(colour->toColor, u->foundTextColor);
    // Its blank neighbours pop in.
    EXPECT_NE(TextAnim(Cells("FOUR")[3], Type::ScaleX), nullptr);
}

TEST_F(WordBoardTest, AFoundCellNeverChangesAgain) {
    grid->Setup(level->Active());
    // Revealed without animation, so anything found on the shared F afterwards must come from the
    // two calls for FROG.
    grid->ShowWord(level->Word("FOUR"), false, false);
    WordBoardCell* f = Cells("FROG")[0];
    ASSERT_EQ(f, Cells("FOUR")[0]);
    grid->ShowLetterForHint(level->Word("FROG"), 0, true, false);
    grid->ShowWord(level->Word("FROG"), true, false);
    EXPECT_EQ(f->CurrentState, State::Found);
    EXPECT_EQ(TextAnim(f, Type::ScaleX), nullptr);
    EXPECT_EQ(BackgroundAnim(f), nullptr);
    // R, the next letter of FROG, does animate. This shows that ShowWord ran and passed over the F
    // alone, not over the whole word.
    EXPECT_NE(TextAnim(Cells("FROG")[1], Type::ScaleX), nullptr);
}

TEST_F(WordBoardTest, ResumingShowsFoundWordsAndHintsAtOnce) {
    // Progress is written into the record before Setup, which reads it while laying out the level.
    // Flag 2 of FROG stands for its O.
    level->record->foundWords.push_back("FOUR");
    (*level->record->HintFlags("FROG"))[2] = true;
    grid->Setup(level->Active());
    for (WordBoardCell* cell : Cells("FOUR")) {
        EXPECT_EQ(cell->CurrentState, State::Found);
        // Resumed words must appear in their final state. An animation here would replay old finds
        // each time the level is opened.
        EXPECT_EQ(TextAnim(cell, Type::Color), nullptr);
        EXPECT_EQ(TextAnim(cell, Type::ScaleX), nullptr);
    }
    const auto frog = Cells("FROG");
    EXPECT_EQ(frog[1]->CurrentState, State::Blank);
    EXPECT_EQ(frog[2]->CurrentState, State::Hint);
    EXPECT_FLOAT_EQ(frog[2]->letterText->color().a, 1.0f);
    // A blank cell already has its letter but keeps it at alpha 0, so alpha tells the hinted O
    // from the R that is still hidden.
    EXPECT_FLOAT_EQ(frog[1]->letterText->color().a, 0.0f);
    EXPECT_EQ(TextAnim(frog[2], Type::ScaleX), nullptr);
    // The coin of the found word's square was not paid and is hidden with its reveal.
    EXPECT_FALSE(Cells("FOUR")[1]->coinObject->activeSelf());
}

TEST_F(WordBoardTest, WithAnimationOffStatesStillChangeAtOnce) {
    // The switch is set before Setup and the calls below use their default arguments, so nothing
    // in the calls themselves asks for no animation.
    grid->animateInCells = false;
    grid->Setup(level->Active());
    grid->ShowWord(level->Word("FOUR"));
    // Letter 3 is the G. Letter 0 would be the F already found through FOUR, and a found cell
    // ignores hints.
    grid->ShowLetterForHint(level->Word("FROG"), 3);
    for (WordBoardCell* cell : Cells("FOUR")) {
        EXPECT_EQ(cell->CurrentState, State::Found);
        EXPECT_TRUE(cell->letterBackground->element().activeSelf());
        EXPECT_EQ(TextAnim(cell, Type::Color), nullptr);
    }
    EXPECT_EQ(Cells("FROG")[3]->CurrentState, State::Hint);
    EXPECT_EQ(TextAnim(Cells("FROG")[3], Type::ScaleX), nullptr);
}

TEST_F(WordBoardTest, ShakeMovesNeighboursOppositeWaysAndEndsAtRest) {
    grid->Setup(level->Active());
    grid->ShowWord(level->Word("FOUR"), false, false);
    const auto four = Cells("FOUR");
    grid->ShakeWord(level->Word("FOUR"));
    // Even letters go up and odd ones down, so F and U rise while O sinks. The x check makes sure
    // that the word does not drift along its own direction.
    Frames(3);  // the first 0.05 s step
    // An across word shakes up and down, neighbours in opposite directions.
    EXPECT_GT(four[0]->element().anchoredPosition().y, 0.0f);
    EXPECT_LT(four[1]->element().anchoredPosition().y, 0.0f);
    EXPECT_GT(four[2]->element().anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(four[0]->element().anchoredPosition().x, 0.0f);
    Frames(4);  // the second step reverses the word
    EXPECT_LT(four[0]->element().anchoredPosition().y, 0.0f);
    EXPECT_GT(four[1]->element().anchoredPosition().y, 0.0f);
    Frames(20);
    // The comparison is exact: a shake must put the cells back at zero, as a remainder would add
    // up over repeated shakes.
    for (WordBoardCell* cell : four) EXPECT_EQ(cell->element().anchoredPosition(), (engine::Vec2{0, 0}));

    // A down word shakes sideways.
    grid->ShakeWord(level->Word("FROG"));
    Frames(2);
    EXPECT_NE(Cells("FROG")[1]->element().anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(Cells("FROG")[1]->element().anchoredPosition().y, 0.0f);
    Frames(20);
    for (WordBoardCell* cell : Cells("FROG")) EXPECT_EQ(cell->element().anchoredPosition(), (engine::Vec2{0, 0}));
}

}  // namespace
}  // namespace Lexilink
