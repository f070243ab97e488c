#include "scenes/GameSceneAssembly.h"

#include <string>
#include <utility>

#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/Utilities.h"
#include "board/WheelKeyboard.h"
#include "core/TextRules.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "core/CatalogueManifest.h"
#include "core/LevelCatalogue.h"
#include "core/ExtraWords.h"
#include "core/GameController.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"
#include "features/SeeingOptions.h"
#include "features/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/CrispScale.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "features/Audio_DontDestroy.h"
#include "features/ChestAnimation.h"
#include "features/CoinAnimation_.h"
#include "scenes/BoardTemplates.h"
#include "scenes/DailyAssembly.h"
#include "scenes/GameControllerConnections.h"
#include "scenes/BoardAreaFit.h"
#include "scenes/GameSceneFrame.h"
#include "scenes/WheelSide.h"
#include "scenes/GameScreenLayout.h"
#include "scenes/ListRowTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/OnlineParts.h"
#include "scenes/CelebrationAssembly.h"
#include "scenes/PrivacyPolicyAssembly.h"
#include "scenes/RewardsAssembly.h"
#include "ui/CategoryItemUI.h"
#include "ui/LanguageController.h"
#include "ui/LevelCompletePopup.h"
#include "scenes/WordInsightsAssembly.h"
#include "ui/LevelItemUI.h"
#include "ui/PackItemUI.h"
#include "ui/PopupController.h"
#include "ui/BannerClearance.h"
#include "ui/ScaleToFit.h"
#include "ui/ScrollList.h"
#include "ui/UIController.h"

namespace Lexilink {

namespace {

using engine::Vec2;

using namespace SceneKit;

struct Parts {
    const GameSceneFrame& frame;
    engine::Element& root;
    GameController& game;
};

// The language's text rules, with its collator, which ICU takes a while to make.
std::shared_ptr<const TextRules> TextRulesFor(const std::string& languageCode) {
    return std::make_shared<const TextRules>(TextRules::FromLocale(engine::Locale::ForLanguage(languageCode)));
}

void LoadCatalogue(GameController& game, const std::string& languageCode, CatalogueReading reading) {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    const std::filesystem::path file = CatalogueFileFor(platform->paths().contentDirectory(), languageCode);
    ReadCatalogue read = reading.valid() ? reading.get() : ReadCatalogue{CatalogueManifest::Load(file), nullptr, {}};
    if (!read.manifest) {
        engine::Log::Error("[GameSceneAssembly] No catalogue for " + languageCode + " at " + file.string());
        return;
    }
    game.packInfos = std::move(read.manifest->packInfos);
    game.wordFile = std::move(read.manifest->wordFile);
    if (read.words.valid()) game.TakeWordFileReading(std::move(read.words));
    // Level data made on the worker, with these rules: the controller's start keeps them.
    if (read.textRules) game.textRules = std::move(read.textRules);
}

void PlaySound(const char* name) {
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->Play(name);
}

// ---- Main menu and lists ----

// A viewport that scrolls its content; answers the content, where rows go.
engine::Element& ScrollingList(engine::Element& area, const std::string& contentName, bool grid) {
    ScrollList& scroll = ScrollingViewport(area, contentName);
    engine::Element& content = *scroll.content;
    if (grid) {
        auto& layout = content.AddComponent<engine::GridLayoutGroup>();
        layout.SetCellSize({ListRowTemplates::kLevelRowSize, ListRowTemplates::kLevelRowSize});
        layout.SetSpacing({30, 30});
        layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        layout.SetConstraintCount(3);
        layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
        layout.SetPadding({0, 0, 20, 40});
    } else {
        auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
        ListRowTemplates::StackByPreferredHeights(layout, 24);
        layout.SetPadding({0, 0, 10, 40});
    }
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return content;
}

void AssembleMenus(Parts& parts) {
    const GameSceneFrame& frame = parts.frame;
    UIController& ui = *frame.ui;
    engine::Element& root = parts.root;
    ui.gamePointsText = frame.gamePointsText;

    engine::Element& play = *frame.playButton;
    ui.playButton = &play;
    engine::Element& caption = Child(play, "LevelCaption", {0.5f, 0}, {0, 40}, {600, 60});
    ui.playButtonText = &Label(caption, "", 44);
    // The language's start-up play text is a stand-in that the next level's caption replaces, so
    // it goes on the label the menu rewrites, never on a caption that would keep it.
    if (auto* language = root.GetComponentInChildren<LanguageController>(true)) language->Play_Text = ui.playButtonText;
    Bind(play, [&ui] { ui.OnMainScreenPlayClicked(); });

    ui.packItemUITemplate = &ListRowTemplates::CreatePackRow(*frame.controllers);
    ui.categoryItemUI = &ListRowTemplates::CreateCategoryRow(*frame.controllers);
    ui.levelItemUITemplate = &ListRowTemplates::CreateLevelRow(*frame.controllers);

    ui.packListContainer = &ScrollingList(*frame.packListContainer, "packListContent", false);
    ui.levelListContainer = &ScrollingList(*frame.levelListContainer, "levelListContent", true);

    // The captions of the top bar fade with the screens; the coins and settings stay.
    engine::Element& captions = Fill(*frame.topBar, "TopBarCaptions");
    captions.SetSiblingIndex(0);
    ui.topBar = &captions;
    frame.topBarLevelText->element().SetParent(&captions, true);
    ui.topBarLevelText = frame.topBarLevelText;
    ui.topBarPackText = &Label(Child(captions, "topBarPackText", {0.5f, 0.5f}, {0, 24}, {360, 70}), "", 50);
    ui.topBarCategoryText = &Label(Child(captions, "topBarCategoryText", {0.5f, 0.5f}, {0, -34}, {360, 50}), "", 34,
                                   {1, 1, 1, 0.85f});
    // Each fading part carries its own opacity group, hidden until its screen shows: a fade then
    // ends where it should (a group the fade added itself would go with it, and a faded-out
    // caption would show again).
    for (engine::Element* part : {&captions, &ui.topBarLevelText->element(), &ui.topBarPackText->element(),
                                  &ui.topBarCategoryText->element()}) {
        auto& group = part->GetComponent<engine::CanvasGroup>() ? *part->GetComponent<engine::CanvasGroup>()
                                                                 : part->AddComponent<engine::CanvasGroup>();
        group.SetAlpha(0);
        group.SetBlocksRaycasts(false);
    }
}

// ---- Game screen ----

constexpr engine::Color kHighContrastPanelColor = engine::Color::FromRgb(0x0B1020);

struct Boards {
    WordBoardGrid& grid;
    WordBoardList& list;
};

// Both layouts over the board's area, one of them filled per level.
Boards AssembleBoards(Parts& parts, engine::Element& templates) {
    GameController& game = parts.game;
    engine::Element& boardArea = *parts.frame.boardArea;
    // High contrast lays solid dark panels behind the board and the wheel, over the pictures.
    engine::Element& boardPanel = Fill(boardArea, SeeingOptions::kHighContrastPart, -24);
    Tint(boardPanel, kHighContrastPanelColor).SetRaycastTarget(false);
    boardPanel.SetActive(false);
    engine::Element& gridElement = Fill(boardArea, "WordBoardGrid");
    auto& grid = gridElement.AddComponent<WordBoardGrid>();
    grid.wordBoardCellTemplate = &BoardTemplates::CreateCellTemplate(templates);
    BoardTemplates::ConfigureBoard(grid);
    engine::Element& listElement = Fill(boardArea, "WordBoardList");
    auto& list = listElement.AddComponent<WordBoardList>();
    list.wordBoardCellTemplate = grid.wordBoardCellTemplate;
    BoardTemplates::ConfigureBoard(list);
    game.wordBoardGrid = &grid;
    game.wordBoardList = &list;
    return {grid, list};
}

LetterWheel& AssembleWheel(Parts& parts, engine::Element& templates) {
    GameController& game = parts.game;
    engine::Element& screen = *parts.frame.gameScreen;
    engine::Element& wheelArea = *parts.frame.wheelArea;
    // The frame holds the largest wheel with its backdrop and shrinks to the area, so the
    // letters keep their spacing and the wheel never spills over the strip or the controls.
    engine::Element& wheelFrame = Child(wheelArea, "WheelFrame", {0.5f, 0.5f}, {0, 0},
                                      {GameScreenLayout::kWheelFrameSize, GameScreenLayout::kWheelFrameSize});
    wheelFrame.AddComponent<ScaleToFit>();
    engine::Element& wheelPanel = Fill(wheelFrame, SeeingOptions::kHighContrastPart);
    Tint(wheelPanel, kHighContrastPanelColor).SetRaycastTarget(false);
    wheelPanel.SetActive(false);
    engine::Element& wheelElement = Child(wheelFrame, "LetterWheel", {0.5f, 0.5f}, {0, 0}, {370, 370});
    BoardTemplates::CreateWheelBackdrop(wheelElement);
    auto& wheel = wheelElement.AddComponent<LetterWheel>();
    wheel.uiLine = &BoardTemplates::CreateLine(wheelElement);
    wheel.letterUITemplate = &BoardTemplates::CreateLetterTemplate(templates);
    BoardTemplates::ConfigureWheel(wheel);
    wheel.playShuffleSound = [] { PlaySound("Mix_Letters_Sound_"); };
    game.letterWheel = &wheel;
    auto& keyboard = wheelElement.AddComponent<WheelKeyboard>();
    keyboard.wheel = &wheel;
    keyboard.screen = &screen;
    keyboard.backButtonNames = {"DailyPuzzleBackButton", "BackButton"};
    keyboard.wheelFormsOf = [&game](const std::string& typed) {
        return game.textRules ? game.textRules->WheelFormsOf(typed) : TextRules{}.WheelFormsOf(typed);
    };
    return wheel;
}

// The selected-letters strip, where a tap submits a tap-spelt word; answers its area.
engine::Element& AssembleStrip(Parts& parts, LetterWheel& wheel) {
    GameController& game = parts.game;
    engine::Element& screen = *parts.frame.gameScreen;
    engine::Element& stripArea = Child(screen, "SelectedLettersArea", {0.5f, 0}, {0, GameScreenLayout::kStripCentreY},
                                     {GameScreenLayout::kStripWidth, GameScreenLayout::kStripHeight});
    game.selectedLetters = &BoardTemplates::CreateSelectedLetters(stripArea);
    wheel.submitArea = &stripArea;
    if (engine::Platform* platform = engine::Platform::Current())
        wheel.tapSpelling = platform->prefs().GetInt(Settings::kTapSpellingKey, 0) != 0;
    return stripArea;
}

// The shuffle and the three hint buttons, and what shows while a square is chosen for the
// target hint; answers the overlay that marks the board then.
engine::Element& AssembleHintControls(Parts& parts, LetterWheel& wheel, engine::Element& stripArea) {
    engine::Element& root = parts.root;
    GameController& game = parts.game;
    UIController& ui = *parts.frame.ui;
    engine::Element& screen = *parts.frame.gameScreen;
    engine::Element& boardArea = *parts.frame.boardArea;
    if (engine::Element* shuffle = root.Find("ShuffleButton")) Bind(*shuffle, [&wheel] { wheel.Scramble(); });
    if (engine::Element* hint = root.Find("HintButton")) Bind(*hint, [&game] { game.ShowHint(false); });
    if (engine::Element* multi = root.Find("MultiHintButton")) {
        Bind(*multi, [&game] { game.ShowMultiHint(); });
        game.multiHint_Cost_obj = multi->Find("Price");
    }
    if (engine::Element* target = root.Find("TargetHintButton")) {
        Bind(*target, [&game] { game.TogglePlayerSelectingHint(); });
        ui.hintSelectIcon = target->GetComponent<engine::Image>();
    }
    ui.hintSelectIconActiveColor = {1.0f, 0.85f, 0.3f, 1};
    // The overlay lies over the board's area, a little wider.
    engine::Element& overlay = screen.CreateChild("HintSelectOverlay");
    overlay.SetAnchors(boardArea.anchorMin(), boardArea.anchorMax());
    overlay.SetPivot(boardArea.pivot());
    overlay.SetAnchoredPosition(boardArea.anchoredPosition());
    overlay.SetSizeDelta(boardArea.sizeDelta() + Vec2{40, 40});
    Tint(overlay, {1.0f, 0.85f, 0.3f, 0.16f}).SetRaycastTarget(false);
    overlay.SetSiblingIndex(0);
    overlay.SetActive(false);
    ui.hintSelectOverlay = &overlay;
    // While a square is being chosen no word is spelt, so the strip's place says what to do and
    // offers the way out; the target button shows what the hint costs.
    engine::Element& instruction = Child(stripArea, "HintSelectInstruction", {0.5f, 0.5f}, {0, 0},
                                         {GameScreenLayout::kStripWidth, GameScreenLayout::kStripHeight});
    Picture(instruction, "letter button", {0.1f, 0.1f, 0.25f, 0.7f}).SetPreserveAspect(false);
    Label(Child(instruction, "Text", {0, 0.5f}, {270, 0}, {500, 90}), "Tap a square to reveal its letter", 40);
    WideButton(instruction, "HintSelectCancel", "UI/button grey", {1, 0.5f}, {-130, 0}, {240, 96},
           [&game] { game.EndPlayerSelectingHint(); });
    Label(Child(*instruction.Find("HintSelectCancel"), "Caption", {0.5f, 0.5f}, {0, 4}, {210, 80}), "CANCEL", 40);
    instruction.SetActive(false);
    ui.hintSelectInstruction = &instruction;
    if (engine::Element* target = root.Find("TargetHintButton")) {
        engine::Element& tag = Child(*target, "Price", {0.5f, 0}, {0, -14}, {150, 56});
        Tint(tag, {0.1f, 0.1f, 0.2f, 0.55f});
        Label(Fill(tag, "Label"), std::to_string(game.coinCostPerTargetHint), 38);
    }
    return overlay;
}

// The extra-words counter and its reward popup.
void AssembleExtraWords(Parts& parts) {
    GameController& game = parts.game;
    engine::Element& screen = *parts.frame.gameScreen;
    engine::Element& extra = Child(screen, "ExtraWordsButton", {0, 0},
                                 {GameScreenLayout::kExtraWordsX, GameScreenLayout::kExtraWordsY},
                                 {GameScreenLayout::kExtraWordsSize, GameScreenLayout::kExtraWordsSize});
    Picture(extra, "Stars/empty star");
    engine::Element& star = Fill(extra, "FilledStar");
    engine::Image& filled = Picture(star, "Stars/3");
    filled.SetType(engine::Image::Type::Filled);
    filled.SetFillMethod(engine::Image::FillMethod::Vertical);
    filled.SetFillAmount(0);
    engine::Element& count = Child(extra, "ExtraWordsText", {0.5f, 0.5f}, {0, -4}, {120, 70});
    Label(count, "0", 44, kInk);
    auto& counter = extra.AddComponent<ExtraWords>();
    counter.extraWordsText = count.GetComponent<engine::Text>();
    counter.filled_Star = &filled;
    game.extraWords = &counter;

    engine::Element* panel = nullptr;
    engine::Element& reward = PopupLayer(*parts.frame.popupLayer, "Popup_extra_words", {860, 820}, panel);
    Label(Child(*panel, "Title", {0.5f, 1}, {0, -120}, {760, 110}), "BONUS WORDS", 64, kInk);
    Picture(Child(*panel, "Star", {0.5f, 0.5f}, {0, 60}, {220, 220}), "Stars/3");
    WideButton(*panel, "CollectButton", "UI/button green", {0.5f, 0}, {0, 300}, {560, 160},
           [&game] { game.get_ExtraWords_Reward(true); });
    Label(Child(*panel->Find("CollectButton"), "Caption", {0.5f, 0.5f}, {0, 8}, {520, 120}), "COLLECT", 60);
    WideButton(*panel, "VideoButton", "UI/button orange", {0.5f, 0}, {0, 120}, {560, 150},
           [&game] { game.watch_Video_ExtraWord(); });
    engine::Element& extraVideo = *panel->Find("VideoButton");
    engine::Text& extraVideoCaption = Label(Child(extraVideo, "Caption", {0.5f, 0.5f}, {0, 8}, {520, 110}), "x3 VIDEO", 54);
    SceneKit::OfferVideo(extraVideo, {&extraVideoCaption.element()});
    // The triple reward waits for the second day of play; the counter shows it then.
    counter.x3Button = panel->Find("VideoButton");
    counter.x3Button->SetActive(false);
    game.ExtraWord_PopUp = &reward;
}

void AssembleGameScreen(Parts& parts) {
    BoardTemplates::RegisterPictures();
    engine::Element& templates = Child(*parts.frame.controllers, "BoardTemplates", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto [grid, list] = AssembleBoards(parts, templates);
    LetterWheel& wheel = AssembleWheel(parts, templates);
    engine::Element& stripArea = AssembleStrip(parts, wheel);
    engine::Element& overlay = AssembleHintControls(parts, wheel, stripArea);
    GameController& game = parts.game;
    auto& keeper = parts.frame.boardArea->AddComponent<BoardAreaKeeper>();
    keeper.grid = &grid;
    keeper.list = &list;
    keeper.follower = &overlay;
    game.arrangeBoardArea = [&keeper](const LevelData& level) { keeper.Arrange(level); };

    AssembleExtraWords(parts);
    // Gathers the bottom-anchored parts built here and later in the assembly as it starts.
    engine::Element& wheelSide = parts.frame.gameScreen->CreateChild("WheelSide");
    wheelSide.AddComponent<WheelSideKeeper>();
    wheelSide.AddComponent<engine::CrispScale>();
}

// ---- Level-complete popup ----

// The pack's picture and name, the completed line, the points and the category line.
void AddLevelCompleteLines(LevelCompletePopup& popup, engine::Element& panel) {
    engine::Element& picture = Child(panel, "PackPicture", {0.5f, 1}, {0, -190}, {820, 300});
    popup.backgroundImage = &StretchedPicture(picture, "Backgrounds/Main");
    popup.packNameText = &Label(Child(panel, "packNameText", {0.5f, 1}, {0, -90}, {600, 90}), "", 58);
    popup.levelText = &Label(Child(panel, "levelText", {0.5f, 1}, {0, -400}, {800, 90}), "", 56, kInk);
    // The points total with its caption, the pair meeting in the middle of the panel.
    Label(Child(panel, "gamePointsLabel", {0.5f, 1}, {-165, -495}, {310, 80}), "POINTS", 44, kInk,
          engine::TextAnchor::MiddleRight);
    popup.gamePointsText = &Label(Child(panel, "gamePointsText", {0.5f, 1}, {145, -490}, {270, 90}), "0", 70, kInk,
                                  engine::TextAnchor::MiddleLeft);
    popup.categoryText = &Label(Child(panel, "categoryText", {0.5f, 1}, {0, -570}, {760, 70}), "", 42, kInk);
    popup.extraWordsText = &Label(Child(panel, "extraWordsText", {0.5f, 1}, {0, -1000}, {760, 60}), "", 36, kInk);
    popup.extraWordsText->element().SetActive(false);
}

// The bar and the category's coin prize at its end, side by side inside the panel.
void AddLevelCompleteBar(LevelCompletePopup& popup, engine::Element& panel) {
    engine::Element& sliderElement = Child(panel, "categoryProgressSlider", {0.5f, 1}, {-142, -720}, {535, 56});
    auto& slider = sliderElement.AddComponent<engine::Slider>();
    slider.SetInteractable(false);
    // A rounded track and a rounded fill in the pack's colour, with the category's figure on it.
    engine::Element& back = Fill(sliderElement, "progress_Bar_Bg");
    StretchedPicture(back, "Generated/Pill").SetColor({0.12f, 0.14f, 0.3f, 0.35f});
    back.GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    engine::Element& fillArea = Fill(sliderElement, "FillArea");
    engine::Element& fill = Fill(fillArea, "progress_Bar_");
    popup.categoryProgressBar = &StretchedPicture(fill, "Generated/Pill");
    popup.categoryProgressBar->SetType(engine::Image::Type::Sliced);
    slider.SetFillRect(&fill);
    engine::Element& barText = Child(sliderElement, "progress_Bar_Text", {0.5f, 0.5f}, {0, 0}, {500, 50});
    Label(barText, "", 36);
    popup.categoryProgressSlider = &slider;
    popup.progress_Bar_Bg = &back;
    popup.progress_Bar_ = &fill;
    popup.progress_Bar_Text = &barText;
    engine::Element& prize = Child(panel, "categoryCoinPrizeIcon", {0.5f, 1}, {180, -720}, {90, 90});
    Picture(prize, "UI/coin");
    popup.categoryCoinPrizeIcon = &prize;
    engine::Element& marker = Child(panel, "extraWordsCoinMarker", {0.5f, 1}, {0, -1060}, {1, 1});
    popup.extraWordsCoinMarker = &marker;
}

// The chest that opens when the category is done, after the bar. Its animation rests it at
// (377, -12), opens it at (0, 23) from its parent's centre and leaves its coin, grown threefold,
// at (19, -127) from there. The spot, at three quarters of the size, rests it at the bar's end
// inside the panel and keeps the open chest and its coin in the band between the category line
// and the reward, where the bar was.
ChestAnimation& AddLevelCompleteChest(LevelCompletePopup& popup, engine::Element& panel) {
    engine::Element& chestSpot = Child(panel, "ChestSpot", {0.5f, 0.5f}, {20, 39}, {0, 0});
    chestSpot.SetLocalScale(0.75f);
    popup.chestSpot = &chestSpot;
    engine::Element& chest = Child(chestSpot, "Chest", {0.5f, 0.5f}, {377, -12}, {220, 186});
    chest.SetLocalScale(0.8f);
    engine::Element& bottom = Fill(chest, "ChestBottom");
    engine::Image& bottomImage = Picture(bottom, "UI/chest open");
    engine::Element& lid = Child(chest, "ChestLid", {0.5f, 0.5f}, {0, 24}, {220, 100});
    engine::Image& lidImage = Picture(lid, "UI/chest");
    engine::Element& coin = Child(chest, "ChestCoin", {0.5f, 0.5f}, {0, -35}, {60, 60});
    Picture(coin, "UI/coin");
    coin.SetActive(false);
    auto& chestAnimation = chest.AddComponent<ChestAnimation>();
    chestAnimation.chest_Obj = &chest;
    chestAnimation.box_Top = &lidImage;
    chestAnimation.box_Bot = &bottomImage;
    chestAnimation.box_Top_Obj = &lid;
    chestAnimation.coin_Main = &coin;
    chestAnimation.progress_Bar_Bg = popup.progress_Bar_Bg;
    chestAnimation.progress_Bar_ = popup.progress_Bar_;
    chestAnimation.progress_Bar_Text = popup.progress_Bar_Text;
    popup.chestAnimation_Reference = &chestAnimation;
    chest.SetActive(true);
    return chestAnimation;
}

engine::Text& CentredCaption(engine::Button& button, const std::string& text, float size) {
    return Label(Child(button.element(), "Caption", {0.5f, 0.5f}, {0, 8}, {button.element().sizeDelta().x - 40, 110}),
                 text, size);
}

// The level reward that the next button pays, written in the language at start.
void AddLevelCompleteReward(LevelCompletePopup& popup, engine::Element& panel, LanguageController* language) {
    engine::Element& reward = Child(panel, "Reward", {0.5f, 0}, {40, 570}, {600, 90});
    Picture(Child(reward, "Coin", {0, 0.5f}, {45, 0}, {80, 80}), "UI/coin");
    // Right after the coin; the popup centres the pair when it shows.
    engine::Text& rewardText = Label(Child(reward, "Amount", {0, 0.5f}, {105 + 245, 0}, {490, 90}), "+30 Gold", 56,
                                     kInk, engine::TextAnchor::MiddleLeft);
    if (language) language->LevelComplete_Price = &rewardText;
    popup.rewardLine = &reward;
    popup.rewardAmountText = &rewardText;
}

// The ways out: next level with the reward, with three times it after a video, without it, and
// back; and the chest's two collect buttons, which take the next button's place once it opens.
void AddLevelCompleteExits(LevelCompletePopup& popup, engine::Element& panel, ChestAnimation& chestAnimation,
                           LanguageController* language) {
    engine::Button& next = WideButton(panel, "NextButton", "UI/button green", {0.5f, 0}, {0, 392}, {600, 170},
                                      [&popup] { popup.OnPlayNextClicked_(); });
    popup.nextLevelButtonText = &CentredCaption(next, "", 62);
    AddLevelCompleteReward(popup, panel, language);
    engine::Button& video = WideButton(panel, "VideoX3Button", "UI/button orange", {0.5f, 0}, {0, 227}, {600, 150},
                                       [&popup] { popup.watch_Video_x3(); });
    OfferVideo(video.element(), {&CentredCaption(video, "x3 VIDEO", 52).element()});
    // The smallest of the exits, still a comfortable tap on a phone.
    engine::Button& skip = WideButton(panel, "SkipRewardButton", "UI/button grey", {0.5f, 0}, {0, 86}, {420, 126},
                                      [&popup] { popup.OnPlayNextClicked(); });
    CentredCaption(skip, "NO THANKS", 36);
    WideButton(panel, "BackButton", "UI/back", {0, 1}, {75, -75}, {130, 130}, [&popup] { popup.OnBackClicked(); });
    engine::Button& collect = WideButton(panel, "ChestCollectButton", "UI/button green", {0.5f, 0}, {-160, 392},
                                         {300, 150}, [&popup] { popup.OnPlayNextClicked_(); });
    popup.chestCollectText = &CentredCaption(collect, "COLLECT", 42);
    engine::Button& collect2 = WideButton(panel, "ChestCollectX2Button", "UI/button orange", {0.5f, 0}, {160, 392},
                                          {300, 150}, [&popup] { popup.watch_Video_x3(); });
    popup.chestVideoText = &CentredCaption(collect2, "x3 VIDEO", 42);
    OfferVideo(collect2.element(), {&popup.chestVideoText->element()}, 30);
    for (engine::Element* e : {&collect.element(), &collect2.element()}) {
        e->SetLocalScale(0.1f);
        e->SetActive(false);
    }
    chestAnimation.nextButton = &next.element();
    chestAnimation.collectButton = &collect.element();
    chestAnimation.collectButtonx2 = &collect2.element();
    chestAnimation.videoButton = &video.element();
}

// The coins fly from the reward's coin to the coin counter; the pile covers the reward's coin.
void AddLevelCompleteCoinFlight(LevelCompletePopup& popup, engine::Element& element, engine::Element& panel,
                                engine::Element* coinFrame) {
    engine::Element& flight = Fill(element, "CoinFlight");
    auto& coins = flight.AddComponent<CoinAnimation_>();
    // On the reward's coin, which moves with its line.
    engine::Element* rewardCoin = panel.FindPath("Reward/Coin");
    engine::Element& coinPlace = rewardCoin ? *rewardCoin : panel;
    engine::Element& start = Child(coinPlace, "CoinStart", {0.5f, 0.5f}, {0, 0}, {10, 10});
    coins.cıkışAltını = &start;
    coins.gidilecekAltın = coinFrame ? coinFrame : &start;
    engine::Element& stack = Child(coinPlace, "CoinStack", {0.5f, 0.5f}, {0, 0}, {90, 90});
    Picture(stack, "UI/coin");
    stack.SetActive(false);
    coins.coinStack = &stack;
    for (int i = 0; i < 8; ++i) {
        engine::Element& c = Child(flight, "FlyingCoin" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {80, 80});
        Picture(c, "UI/coin");
        c.SetWorldPosition(start.worldPosition());
        c.SetActive(false);
        coins.gidecekAltınlar_List.push_back(&c);
    }
    popup.coinAnimation_Reference = &coins;
}

engine::Button& AssembleLevelCompletePopup(Parts& parts) {
    const GameSceneFrame& frame = parts.frame;
    engine::Element* panel = nullptr;
    engine::Element& element = PopupLayer(*frame.popupLayer, "Popup_level_complete", {900, 1500}, panel);
    // Clear of the banner along the bottom edge, whose advert would otherwise cover the lowest
    // button on a 9:16 phone and most of NO THANKS in a wide window.
    panel->AddComponent<BannerClearance>();
    auto& popup = element.AddComponent<LevelCompletePopup>();
    popup.fadeAnimationDuration = 0.25f;
    popup.coinFrame = frame.coinFrame;
    // The counting runs on the engine's unscaled clock: in a window it keeps pace with the
    // system clock, under the driver it follows the driver's time, and a change of the
    // device's time cannot stall or skip it.
    popup.clockMilliseconds = [&popup] {
        engine::Scene* scene = popup.element().scene();
        return scene ? scene->engine().time().unscaledTime() * 1000.0 : Utilities::SystemTimeInMilliseconds();
    };
    AddLevelCompleteLines(popup, *panel);
    AddLevelCompleteBar(popup, *panel);
    ChestAnimation& chest = AddLevelCompleteChest(popup, *panel);
    AddLevelCompleteExits(popup, *panel, chest, frame.language);
    AddLevelCompleteCoinFlight(popup, element, *panel, frame.coinFrame);
    frame.popups->popupInfos.push_back({"level_complete", &popup});
    // On the lower corner of the pack's picture, clear of its name and of the completed line. Last
    // in the panel, so it stands above the picture; the word review gives it its click and caption.
    engine::Button& review = WideButton(*panel, "ReviewWordsButton", "UI/button blue", {1, 1}, {-150, -285}, {260, 124});
    Label(Child(review.element(), "Caption", {0.5f, 0.5f}, {0, 6}, {220, 94}), "", 42);
    return review;
}

}  // namespace

std::filesystem::path CatalogueFileFor(const std::filesystem::path& contentDirectory, const std::string& languageCode) {
    const std::string folder = engine::Locale::IcuNameFor(languageCode).value_or("en");
    return contentDirectory / "languages" / folder / "catalogue.json";
}

CatalogueReading StartReadingCatalogue(const std::string& languageCode) {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return {};
    auto promise = std::make_shared<std::promise<ReadCatalogue>>();
    CatalogueReading reading = promise->get_future();
    engine::RunInBackground([promise, languageCode,
                             file = CatalogueFileFor(platform->paths().contentDirectory(), languageCode)] {
        try {
            ReadCatalogue read{CatalogueManifest::Load(file), TextRulesFor(languageCode), {}};
            if (read.manifest) {
                read.words = StartReadingWordFile(read.manifest->wordFile, read.textRules);
                LevelCatalogue::CreateCategoryLevelDatas(read.manifest->packInfos, read.textRules);
            }
            promise->set_value(std::move(read));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return reading;
}

namespace {

// The first part the screens' builder left out, or null when it made them all.
const char* MissingPart(const GameSceneFrame& frame) {
    const std::pair<const char*, const void*> parts[] = {
        {"canvas", frame.canvas},
        {"controllers", frame.controllers},
        {"popup layer", frame.popupLayer},
        {"top bar", frame.topBar},
        {"top bar's level text", frame.topBarLevelText},
        {"main screen", frame.mainScreen},
        {"play button", frame.playButton},
        {"game points text", frame.gamePointsText},
        {"pack list", frame.packListContainer},
        {"level list", frame.levelListContainer},
        {"game screen", frame.gameScreen},
        {"board area", frame.boardArea},
        {"wheel area", frame.wheelArea},
        {"not-enough-coins video button", frame.coinsVideoButton},
        {"language controller", frame.language},
        {"interface controller", frame.ui},
        {"popup controller", frame.popups},
    };
    for (const auto& [name, part] : parts)
        if (!part) return name;
    return nullptr;
}

}  // namespace

void AssembleGameScene(engine::Scene& scene, const GameSceneFrame& frame, const std::string& languageCode,
                       CatalogueReading catalogue) {
    if (const char* missing = MissingPart(frame)) {
        engine::Log::Error(std::string("[GameSceneAssembly] The scene has no ") + missing + "; nothing to play");
        return;
    }
    // The game controller's start-up reads the scene's references, so it is made first and
    // filled before the builder returns.
    auto& game = frame.controllers->AddComponent<GameController>();
    ConnectGameController(game);
    Parts parts{frame, scene.root(), game};

    AssembleMenus(parts);
    AssembleGameScreen(parts);
    WordReviewButtons reviewButtons;
    reviewButtons.levelComplete = &AssembleLevelCompletePopup(parts);
    reviewButtons.dailyFinish = AssembleDailyFeatures(scene, languageCode);
    AssembleOnlineParts(scene.root(), *frame.canvas);
    // Last, so the privacy notice and the rating prompt sit above every other panel.
    AssembleRewards(frame, game);
    AssemblePrivacyPolicy(scene, languageCode);
    AssembleCelebration(scene);
    // Nothing above reads the main catalogue, which may still be being read on a worker until
    // now; the daily scene has read its own catalogue instead.
    if (!GameController::IsDailyPuzzleScene(scene.name())) LoadCatalogue(game, languageCode, std::move(catalogue));
    if (!game.textRules) game.textRules = TextRulesFor(languageCode);
    AssembleWordInsights(scene, languageCode, reviewButtons);
}

}  // namespace Lexilink
