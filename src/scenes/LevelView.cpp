/*
 * Builds a scene that plays a single level without the menus, from options naming the level, word
 * file, background and starting coins. BuildLevelView makes the templates first, then the counter,
 * boards, strip, wheel and buttons, and finally the controllers, which are given pointers to those
 * parts. The parts live in one element tree under the scene's root, and the raw pointers between
 * them rely on that shared lifetime. DefaultLevelViewOptions picks the level, and
 * RegisterLevelViewScene ties both to a scene name.
 */
#include "scenes/LevelView.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/UILine.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "core/CategoryInfo.h"
#include "ui/CoinController.h"
#include "core/GameController.h"
#include "core/PackInfo.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/BoardTemplates.h"
#include "scenes/GameControllerConnections.h"
#include "scenes/LevelViewController.h"

namespace Lexilink {

namespace {

using engine::Element;
using engine::Vec2;

// A crossword that needs no content files: SPARE across the top, SPEAR and REAPS down from its
// S and R, and RAPS across the bottom.
constexpr const char* kBuiltInLevel = R"({"id":"levelview-1","type":0,"letters":"SPARE","rowCount":5,"colCount":5,
 "words":[{"word":"SPARE","vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[2]},
          {"word":"SPEAR","vertical":true,"rowIndex":0,"colIndex":0,"coinIndices":[2]},
          {"word":"REAPS","vertical":true,"rowIndex":0,"colIndex":3},
          {"word":"RAPS","vertical":false,"rowIndex":4,"colIndex":0,"coinIndices":[1]}]})";

// Leaves the anchors at the new element's defaults, so position is an offset from there; Stretch
// is the counterpart for parts that follow their parent's size.
Element& Child(Element& parent, const std::string& name, Vec2 position, Vec2 size) {
    Element& e = parent.CreateChild(name);
    e.SetAnchoredPosition(position);
    e.SetSizeDelta(size);
    return e;
}

void Stretch(Element& e) {
    e.SetAnchors({0, 0}, {1, 1});
    // With the anchors on the parent's corners, the size delta is the difference from the parent's
    // size, so zero means exactly as large.
    e.SetSizeDelta({0, 0});
    e.SetAnchoredPosition({0, 0});
}

engine::Text& Label(Element& e, const std::string& text, float size, engine::Color color) {
    auto& label = e.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(true);
    label.SetColor(color);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Overflowing both ways keeps a text longer than its box on one line and uncut, for instance a
    // coin count that outgrows its 180 units.
    label.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    label.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    // Lets a tap on the text reach the button or board underneath.
    label.SetRaycastTarget(false);
    return label;
}

// A round button with a caption under it; returns its Button.
// The symbol is a picture path when it starts with "Generated/", else a text.
engine::Button& RoundButton(Element& parent, const std::string& name, Vec2 position, const std::string& symbol,
                            const std::string& caption) {
    Element& button = Child(parent, name, position, {130, 130});
    auto& disc = button.AddComponent<engine::Image>();
    disc.SetPicture("Generated/Circle");
    disc.SetColor(engine::Color::FromRgb(0xFFFFFF, 0.9f));
    Element& icon = button.CreateChild("symbol");
    Stretch(icon);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with test.
    if (symbol.rfind("Generated/", 0) == 0) {
        // The icon is stretched, so -30 is taken off the button's 130, leaving a 100 by 100
        // picture with a margin of 15 on each side.
        icon.SetSizeDelta({-30, -30});
        auto& image = icon.AddComponent<engine::Image>();
        image.SetPicture(symbol);
        image.SetColor(BoardTemplates::kWheelLetterColor);
        image.SetRaycastTarget(false);
    } else {
        Label(icon, symbol, 64, BoardTemplates::kWheelLetterColor);
    }
    // The disc reaches 65 below its centre and the caption's top edge stands at -95 + 20 = -75,
    // which leaves a gap of 10.
    Element& text = Child(button, "caption", {0, -95}, {200, 40});
    Label(text, caption, 30, engine::Color::White());
    auto& component = button.AddComponent<engine::Button>();
    component.SetTargetGraphic(&disc);
    return component;
}

// The plain colour is made in either case and the picture goes over it, so an empty background
// name still gives a filled screen.
void AddBackdrop(Element& root, const std::string& background) {
    Element& backdrop = root.CreateChild("background_colour");
    Stretch(backdrop);
    auto& backdropImage = backdrop.AddComponent<engine::Image>();
    backdropImage.SetColor(engine::Color::FromRgb(0x24406E));
    backdropImage.SetRaycastTarget(false);
    if (background.empty()) return;
    Element& picture = root.CreateChild("background");
    Stretch(picture);
    auto& image = picture.AddComponent<engine::Image>();
    image.SetPicture(background);
    image.SetRaycastTarget(false);
}

// Where the counter stands, as CoinController needs it: the icon is the target flying coins head
// for, the label the text showing the count.
struct CoinCounter {
    Element* icon = nullptr;
    engine::Text* label = nullptr;
};

// The coin counter in the top bar.
CoinCounter AddCoinCounter(Element& root, int32_t coins) {
    Element& counter = Child(root, "coin_counter", {330, 860}, {300, 100});
    auto& pill = counter.AddComponent<engine::Image>();
    pill.SetPicture("Generated/Pill");
    pill.SetType(engine::Image::Type::Sliced);
    pill.SetColor(engine::Color(0, 0, 0, 0.35f));
    pill.SetRaycastTarget(false);
    Element& coinIcon = Child(counter, "coin_icon", {-105, 0}, {76, 76});
    Element& icon = BoardTemplates::CreateCoinTemplate(coinIcon);
    // This coin is shown itself instead of serving as a source for copies, so it is switched on
    // explicitly and sized to match its holder.
    icon.SetActive(true);
    icon.SetSizeDelta({76, 76});
    Element& coinsText = Child(counter, "coins_text", {30, 0}, {180, 100});
    return {&coinIcon, &Label(coinsText, std::to_string(coins), 54, engine::Color::White())};
}

// The board area: both layouts side by side, one of them filled per level.
std::pair<WordBoardGrid*, WordBoardList*> AddBoards(Element& root, WordBoardCell& cellTemplate) {
    // Both layouts are stretched over this same area, which spans y -30 to 790 and so stays clear
    // of the strip centred at -130.
    Element& boardArea = Child(root, "board_area", {0, 380}, {1000, 820});
    Element& gridElement = boardArea.CreateChild("word_board_grid");
    Stretch(gridElement);
    auto& grid = gridElement.AddComponent<WordBoardGrid>();
    grid.wordBoardCellTemplate = &cellTemplate;
    BoardTemplates::ConfigureBoard(grid);
    Element& listElement = boardArea.CreateChild("word_board_list");
    Stretch(listElement);
    auto& list = listElement.AddComponent<WordBoardList>();
    list.wordBoardCellTemplate = &cellTemplate;
    BoardTemplates::ConfigureBoard(list);
    return {&grid, &list};
}

LetterWheel& AddWheel(Element& root, LetterUI& letterTemplate) {
    Element& wheelElement = Child(root, "letter_wheel", {0, -560}, {370, 370});
    // The backdrop is made before the line, as later children draw over earlier ones.
    BoardTemplates::CreateWheelBackdrop(wheelElement);
    auto& wheel = wheelElement.AddComponent<LetterWheel>();
    wheel.uiLine = &BoardTemplates::CreateLine(wheelElement);
    wheel.letterUITemplate = &letterTemplate;
    BoardTemplates::ConfigureWheel(wheel);
    return wheel;
}

// The game on the one level of the options, in a catalogue of its own.
void ConfigureGame(GameController& game, const LevelViewOptions& options) {
    game.saveFileName = options.saveFileName;
    // The daily puzzle gets a save name of its own derived from the first: a name of "view" gives
    // "view_DailyPuzzle", so the two kinds of progress stay apart.
    game.saveFileName_DailyPuzzle = options.saveFileName + "_DailyPuzzle";
    game.coinsToStart = options.coinsToStart;
    game.wordFile = options.wordFile;
    PackInfo pack;
    pack.packName = "LEVEL VIEW";
    pack.color = options.packColor;
    CategoryInfo category;
    category.displayName = "LEVEL_VIEW";
    // The level is the only one in its category, the category the only one in its pack. Each is
    // filled before it is moved into its owner, because the local is not to be used afterwards.
    category.levelFiles.push_back(options.levelFile);
    pack.categoryInfos.push_back(std::move(category));
    game.packInfos.push_back(std::move(pack));
}

}  // namespace

// The returned controller belongs to the scene, so the reference is good only as long as the
// scene's elements are.
LevelViewController& BuildLevelView(engine::Scene& scene, const LevelViewOptions& options) {
    // Comes first because the parts below ask for pictures by name.
    BoardTemplates::RegisterPictures();
    Element& root = scene.root().CreateChild("level_view");
    root.AddComponent<engine::Canvas>();
    AddBackdrop(root, options.background);

    // Templates wait inactive; the pools copy them.
    Element& templates = root.CreateChild("templates");
    templates.SetActive(false);
    WordBoardCell& cellTemplate = BoardTemplates::CreateCellTemplate(templates);
    LetterUI& letterTemplate = BoardTemplates::CreateLetterTemplate(templates);
    Element& coinTemplate = BoardTemplates::CreateCoinTemplate(templates);

    const CoinCounter counter = AddCoinCounter(root, options.coinsToStart);
    const auto [grid, list] = AddBoards(root, cellTemplate);
    SelectedLetters& strip = BoardTemplates::CreateSelectedLetters(root);
    strip.element().SetAnchoredPosition({0, -130});
    LetterWheel& wheel = AddWheel(root, letterTemplate);
    engine::Button& shuffle = RoundButton(root, "shuffle_button", {-420, -560}, "Generated/ShuffleIcon", "SHUFFLE");
    engine::Button& hint = RoundButton(root, "hint_button", {420, -560}, "?", "HINT");

    // Flying coins travel in their own layer above everything else.
    Element& coinLayer = root.CreateChild("coin_layer");
    Stretch(coinLayer);

    Element& controllers = root.CreateChild("controllers");
    auto& coins = controllers.AddComponent<CoinController>();
    coins.coinsText = counter.label;
    // Coins are copied from the template, fly inside the coin layer and end at the counter's icon,
    // so all three have to come from this same scene.
    coins.animateTo = counter.icon;
    coins.animationContainer = &coinLayer;
    coins.coinPrefab = &coinTemplate;

    auto& game = controllers.AddComponent<GameController>();
    ConnectGameController(game);
    game.wordBoardGrid = grid;
    game.wordBoardList = list;
    game.letterWheel = &wheel;
    game.selectedLetters = &strip;
    ConfigureGame(game, options);

    // The listeners hold references to components in the same tree as the buttons, so neither side
    // is meant to be removed alone.
    shuffle.onClick.AddListener([&wheel] { wheel.Scramble(); });
    hint.onClick.AddListener([&game] { game.ShowHint(false); });

    auto& view = controllers.AddComponent<LevelViewController>();
    view.game = &game;
    view.grid = grid;
    view.list = list;
    view.wheel = &wheel;
    view.strip = &strip;
    view.coinsLabel = counter.label;
    return view;
}

// Chooses the level in a fixed order: the file named by LEXILINK_LEVEL_FILE, then the first
// English level in the content directory, then the built-in crossword, which needs no files.
LevelViewOptions DefaultLevelViewOptions() {
    LevelViewOptions options;
    std::filesystem::path levelPath;
    // An unset variable gives null and an empty one counts as unset; both go on to the default
    // level.
    if (const char* env = std::getenv("LEXILINK_LEVEL_FILE"); env && *env) {
        levelPath = env;
    } else {
        const std::filesystem::path first =
            engine::Paths::DefaultContentDirectory() / "languages" / "en" / "levels" / "p01" / "c01" / "0001.json";
        // The error_code overload reports a failed check as false instead of throwing, so an
        // unreadable directory leads to the built-in level.
        std::error_code ec;
        if (std::filesystem::exists(first, ec)) levelPath = first;
    }
    if (levelPath.empty()) {
        options.levelFile = TextAsset::FromText(kBuiltInLevel, "built-in level");
        // Returns before the search for words.txt, since the built-in level has no folder to
        // search from; the word file keeps its default.
        return options;
    }
    options.levelFile = TextAsset::FromFile(levelPath);
    // The language folder holds words.txt a few levels above the level file.
    for (std::filesystem::path dir = levelPath.parent_path(); !dir.empty() && dir != dir.parent_path();
         dir = dir.parent_path()) {
        // For languages/en/levels/p01/c01/0001.json the climb tries c01, p01, levels and then en.
        // It ends when a relative path runs out or at the root, which is its own parent; with
        // nothing found, the word file keeps its default.
        std::error_code ec;
        if (std::filesystem::exists(dir / "words.txt", ec)) {
            options.wordFile = TextAsset::FromFile(dir / "words.txt");
            // The folder nearest to the level wins, even if one higher up holds a words.txt too.
            break;
        }
    }
    return options;
}

// The options are worked out inside the builder, so the environment variable and the files are
// looked at when the scene is built, not at registration.
void RegisterLevelViewScene(engine::Engine& engine) {
    engine.scenes().RegisterBuilder(kLevelViewSceneName,
                                    [](engine::Scene& scene) { BuildLevelView(scene, DefaultLevelViewOptions()); });
}

}  // namespace Lexilink
