/*
 * Adds three features to a built game scene: a line that comments on the word just tried, a panel
 * to review the words of a completed level, and a statistics page. Each part creates its elements
 * hidden, hands its component pointers to them, and connects it to the game controller through
 * events, callbacks or buttons. These callbacks hold references to the controller and the
 * components, so they rely on all of them living as long as the scene.
 */
#include "scenes/WordInsightsAssembly.h"

#include "board/LetterWheel.h"
#include "core/GameController.h"
#include "core/PlayerStatistics.h"
#include "engine/core/Element.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/Audio_DontDestroy.h"
#include "scenes/GameScreenLayout.h"
#include "scenes/SceneKit.h"
#include "ui/FeedbackTexts.h"
#include "ui/ScrollList.h"
#include "ui/StatisticsPage.h"
#include "ui/WordFeedbackLine.h"
#include "ui/WordReviewPanel.h"

namespace Lexilink {

using namespace SceneKit;
using engine::Vec2;

namespace {

// Stays silent when no audio controller exists.
void PlayClick() {
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->Play("Click_Sound_");
}

// A wide button with its caption, centred and a little raised.
engine::Button& CaptionedButton(engine::Element& parent, const std::string& name, const char* picture, Vec2 anchor,
                                Vec2 offset, Vec2 size, const std::string& caption, float captionSize,
                                std::function<void()> onClick) {
    // The caption gets a box 40 narrower and 30 lower than the button, so 460 × 150 leaves 420 ×
    // 120, raised by 6.
    engine::Button& button = WideButton(parent, name, picture, anchor, offset, size, std::move(onClick));
    Label(Child(button.element(), "Caption", {0.5f, 0.5f}, {0, 6}, {size.x - 40, size.y - 30}), caption, captionSize);
    return button;
}

// Does nothing in a scene without the game screen.
void AssembleFeedbackLine(engine::Element& root, GameController& game, const std::string& languageCode) {
    engine::Element* screen = root.Find("Screen_game");
    if (!screen) return;
    // Under the strip, in the gap above the wheel, where it covers neither the board nor a letter.
    engine::Element& line = Child(*screen, "WordFeedbackLine", {0.5f, 0},
                                  {0, GameScreenLayout::kStripCentreY - GameScreenLayout::kStripHeight / 2 - 40},
                                  {940, 64});
    Tint(line, {0.05f, 0.06f, 0.16f, 0.72f}).SetRaycastTarget(false);
    engine::Text& label = Label(Fill(line, "Reason", 8), "", 38);
    auto& feedback = line.AddComponent<WordFeedbackLine>();
    feedback.label = &label;
    feedback.container = &line;
    feedback.languageCode = languageCode;
    line.SetActive(false);
    // The line's component lives on the element it hides, so the controllers carry its wiring.
    game.OnWordChecked.Subscribe([&feedback](const std::string& word, WordOutcome outcome) {
        feedback.OnWordChecked(word, outcome);
    });
    // A game without a letter wheel still reports checked words; only the changes of the selection
    // go unheard.
    if (game.letterWheel)
        game.letterWheel->OnSelectedLettersUpdated.Subscribe(
            [&feedback](const std::string& letters) { feedback.OnSelectionChanged(letters); });
}

WordReviewPanel& AssembleReviewPanel(engine::Element& canvas, GameController& game, const std::string& languageCode) {
    engine::Element* panel = nullptr;
    // On a canvas 1920 high the centred panel would leave 210 above and below; moved up by 90 it
    // leaves 120 above and 300 below.
    engine::Element& layer = PopupLayer(canvas, "WordReview", {1000, 1500}, panel);
    // Raised above the banner strip that the game screen keeps at the bottom.
    panel->SetAnchoredPosition({0, 90});
    auto& review = layer.AddComponent<WordReviewPanel>();
    review.languageCode = languageCode;
    // Asked through the controller at each call, so the panel sees the word set of that moment.
    // The return type is spelled out because a deduced one would answer a copy of the set.
    review.acceptedWords = [&game]() -> const WordSet& { return game.AllWords(); };
    if (engine::Platform* platform = engine::Platform::Current()) {
        // An empty path and a path with no file behind it both leave hasMeanings false.
        const std::filesystem::path file = WordMeanings::FileFor(platform->paths().contentDirectory(), languageCode);
        // Only whether the file is there: it is read when the first word is tapped.
        review.hasMeanings = !file.empty() && engine::Files::Exists(file);
        review.meanings = WordMeanings(file);
    }
    review.titleText = &Label(Child(*panel, "Title", {0.5f, 1}, {0, -90}, {880, 100}), "", 60, kInk);

    // Measured from the panel's top, the title ends at 140, the list runs from 170 to 930 and the
    // meaning box from 945 to 1275, with the close button below from 1295. A change to one of
    // these heights has to be balanced in the others.
    engine::Element& viewport = Child(*panel, "ReviewList", {0.5f, 1}, {0, -550}, {940, 760});
    ScrollList& scroll = ScrollingViewport(viewport, "ReviewListContent");
    review.scrollList = &scroll;
    review.listContent = scroll.content;

    // Templates, copied for each row; they stay hidden under the panel.
    engine::Element& templates = Child(*panel, "ReviewTemplates", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The size comes from the review panel's own column width and row height, so a template always
    // matches the grid that the panel lays out.
    engine::Element& word = Child(templates, "WordTemplate", {0.5f, 0.5f}, {0, 0}, {review.columnWidth, review.rowHeight});
    Picture(word, "letter button").SetPreserveAspect(false);
    word.AddComponent<engine::Button>();
    // The pressable templates, this one and the show-more button, carry a forwarder; the heading
    // is no button and goes without.
    word.AddComponent<ScrollDragForwarder>();
    Label(Fill(word, "Caption", 10), "", 40);
    word.SetActive(false);
    review.wordTemplate = &word;
    engine::Element& heading = Child(templates, "HeadingTemplate", {0.5f, 0.5f}, {0, 0}, {900, 64});
    Label(heading, "", 40, kInk);
    heading.SetActive(false);
    review.headingTemplate = &heading;
    // With no click function given, no listener is added to the template itself.
    engine::Button& more = CaptionedButton(templates, "ShowMoreTemplate", "UI/button blue", {0.5f, 0.5f}, {0, 0}, {420, 120},
                                      "", 48, nullptr);
    more.element().AddComponent<ScrollDragForwarder>();
    more.element().SetActive(false);
    review.showMoreTemplate = &more.element();

    engine::Element& box = Child(*panel, "MeaningBox", {0.5f, 0}, {0, 390}, {920, 330});
    Tint(box, {0.93f, 0.94f, 0.99f, 1});
    review.meaningWordText = &Label(Child(box, "MeaningWord", {0.5f, 1}, {0, -40}, {880, 64}), "", 44, kInk);
    // The text fills 10 to 240 from the bottom of the 330 high box and the word above it 258 to
    // 322, so a long meaning shrinks or stops short of the word.
    review.meaningText = &Label(Child(box, "MeaningText", {0.5f, 0}, {0, 125}, {880, 230}), "", 32, kInk,
                                engine::TextAnchor::UpperLeft);
    // Hidden at first, as no word has been chosen yet.
    box.SetActive(false);
    review.meaningBox = &box;

    engine::Button& close = CaptionedButton(*panel, "ReviewCloseButton", "UI/button green", {0.5f, 0}, {0, 130}, {460, 150},
                                       "", 56, [&review] {
                                           PlayClick();
                                           review.Close();
                                       });
    // The search includes inactive elements because the layer around the button is already
    // switched off.
    review.closeText = close.element().GetComponentInChildren<engine::Text>(true);
    return review;
}

// Either finish screen may lack its button, and a null one is skipped. The caption is set once
// here, while the level is looked up at each click, so both buttons can share one panel.
void BindReviewButton(engine::Button* button, GameController& game, WordReviewPanel& review,
                      const std::string& languageCode) {
    if (!button) return;
    if (engine::Text* caption = button->element().GetComponentInChildren<engine::Text>(true))
        caption->SetText(FeedbackTextsFor(languageCode).reviewButton);
    // Bind drops whatever the button did before, so this is its only click action.
    Bind(button->element(), [&game, &review] {
        // Until a level has been completed there is nothing to show, and the click passes without
        // sound or panel.
        if (!game.completedLevelData) return;
        PlayClick();
        review.Open(*game.completedLevelData, game.completedAttemptWords);
    });
}

// The page itself hangs on the canvas, over the screens, while the button that opens it belongs to
// the main screen; without that screen neither is made.
void AssembleStatistics(engine::Element& root, engine::Element& canvas, GameController& game, const std::string& languageCode) {
    engine::Element* mainScreen = root.Find("Screen_main");
    if (!mainScreen) return;
    engine::Element* panel = nullptr;
    engine::Element& layer = PopupLayer(canvas, "StatisticsPage", {940, 1420}, panel);
    auto& page = layer.AddComponent<StatisticsPage>();
    page.languageCode = languageCode;
    // The language code is captured by value, as the parameter is only a reference and the
    // callback outlives this call. The figures are worked out when the page asks for them, not
    // while the scene is built.
    page.summary = [&game, languageCode] { return PlayerStatistics::Summary(game, languageCode); };
    page.titleText = &Label(Child(*panel, "Title", {0.5f, 1}, {0, -100}, {840, 110}), "", 66, kInk);
    for (size_t i = 0; i < StatisticsPage::kRows; ++i) {
        // Rows are 92 high at steps of 104, which leaves 12 between them: centres at -230, -334
        // and so on. The close button's top edge is 1225 below the panel's top, so a tenth row,
        // ending at 1212, is the last that would fit.
        const float y = -230 - static_cast<float>(i) * 104;
        engine::Element& row = Child(*panel, "StatisticsRow" + std::to_string(i + 1), {0.5f, 1}, {0, y}, {820, 92});
        Tint(row, i % 2 ? engine::Color{0.90f, 0.92f, 0.98f, 1} : engine::Color{0.84f, 0.87f, 0.96f, 1});
        // In the 820 wide row the label takes 20 to 580 and the value 590 to 810, so the two
        // cannot overlap.
        page.labelTexts[i] = &Label(Child(row, "Label", {0, 0.5f}, {300, 0}, {560, 80}), "", 38, kInk,
                                    engine::TextAnchor::MiddleLeft);
        page.valueTexts[i] = &Label(Child(row, "Value", {1, 0.5f}, {-120, 0}, {220, 80}), "0", 44, kInk,
                                    engine::TextAnchor::MiddleRight);
    }
    engine::Button& close = CaptionedButton(*panel, "StatisticsCloseButton", "UI/button green", {0.5f, 0}, {0, 120},
                                       {460, 150}, "", 56, [&page] {
                                           PlayClick();
                                           page.Close();
                                       });
    page.closeText = close.element().GetComponentInChildren<engine::Text>(true);
    CaptionedButton(*mainScreen, "StatisticsButton", "UI/button blue", {0.5f, 0}, {0, 130}, {340, 130},
               FeedbackTextsFor(languageCode).statisticsButton, 48, [&page] {
                   PlayClick();
                   page.Open();
               });
}

}  // namespace

// Has to run once the controller and the canvas exist, and quietly adds nothing if either is
// absent. The controller is looked for among inactive elements as well.
void AssembleWordInsights(engine::Scene& scene, const std::string& languageCode, const WordReviewButtons& reviewButtons) {
    engine::Element& root = scene.root();
    GameController* game = root.GetComponentInChildren<GameController>(true);
    if (!game || !root.childCount()) return;
    // Takes the root's first child for the canvas, so a builder must not put another element
    // before it. The popups are appended there and draw over what the canvas already holds.
    engine::Element& canvas = *root.child(0);
    AssembleFeedbackLine(root, *game, languageCode);
    WordReviewPanel& review = AssembleReviewPanel(canvas, *game, languageCode);
    BindReviewButton(reviewButtons.levelComplete, *game, review, languageCode);
    BindReviewButton(reviewButtons.dailyFinish, *game, review, languageCode);
    // A daily puzzle scene gets the feedback line and the review panel but no statistics page.
    if (!GameController::IsDailyPuzzleScene(scene.name())) AssembleStatistics(root, canvas, *game, languageCode);
}

}  // namespace Lexilink
