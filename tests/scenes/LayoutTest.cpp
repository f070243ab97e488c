// The game scene's layout on phone and desktop shapes: rows stack without overlapping, the board
// stays inside its area above the strip and the wheel, the wheel inside its area, and every
// control is on screen and large enough to tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "board/WordBoardCell.h"
#include "core/GameController.h"
#include "core/LevelData.h"
#include "core/WordData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "features/SeeingOptions.h"
#include "tests/scenes/SceneFixture.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"
#include "ui/UIController.h"

namespace Lexilink {
namespace {

struct Box {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    bool Contains(const Box& o, float slack = 0.5f) const {
        return o.left >= left - slack && o.right <= right + slack && o.bottom >= bottom - slack &&
               o.top <= top + slack;
    }
    bool Overlaps(const Box& o, float slack = 0.5f) const {
        return o.left < right - slack && left < o.right - slack && o.bottom < top - slack && bottom < o.top - slack;
    }
};

std::string Describe(const Box& b) {
    return "[" + std::to_string(b.left) + ", " + std::to_string(b.bottom) + " .. " + std::to_string(b.right) + ", " +
           std::to_string(b.top) + "]";
}

// The element's rectangle in screen pixels, y up.
Box ScreenBox(const engine::Element& e) {
    engine::Vec2 corners[4];
    e.GetWorldCorners(corners);
    const engine::Canvas* canvas = engine::Canvas::Of(e);
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (engine::Vec2 corner : corners) {
        const engine::Vec2 p = canvas->WorldToScreen(corner);
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, -p.y);
        box.top = std::max(box.top, -p.y);
    }
    return box;
}

void Collect(engine::Element& root, const std::string& name, std::vector<engine::Element*>& out) {
    if (!root.activeInHierarchy()) return;
    if (root.name() == name) out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i) Collect(*root.child(i), name, out);
}

struct Size {
    int width, height;
    bool phone;
};
// Test names and failure lines show the shape rather than the bytes of the struct.
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }
// 9:16, 9:19.5, 9:21 phones, 16:9, 16:10 and 4:3 windows, a 3:4 tablet and a 4:5 window.
const Size kSizes[] = {{540, 960, true},   {540, 1170, true},  {540, 1260, true},  {1280, 720, false},
                       {1280, 800, false}, {1024, 768, false}, {768, 1024, false}, {800, 1000, false}};
bool IsWide(Size size) { return size.width > size.height; }

class LayoutTest : public testing::SceneFixture {
protected:
    void Open(Size size) {
        frames.reset();  // nothing is drawn: the frame renderer would hold the screen at its own size
        engine.SetScreenSize(size.width, size.height);
        platform->prefs().SetString("Language", "EN");
        platform->prefs().SetInt("Requirement", 1);  // the privacy notice was confirmed before
        Load("Main_Grid_English");
        engine.Advance(0.5);
        screen = {0, static_cast<float>(-size.height), static_cast<float>(size.width), 0};
        // A touch target of 44 points: a phone's width is about 390 points, on a desktop a point
        // is a pixel.
        minTarget = size.phone ? 44.0f * static_cast<float>(size.width) / 390.0f : 44.0f;
    }

    // Every button showing on the screen is inside it and large enough to tap.
    void ExpectTappableControls(engine::Element& root) {
        std::vector<engine::Button*> buttons = root.GetComponentsInChildren<engine::Button>(false);
        for (engine::Button* button : buttons) {
            const Box b = ScreenBox(button->element());
            SCOPED_TRACE(button->element().name() + " " + Describe(b));
            EXPECT_TRUE(screen.Contains(b));
            EXPECT_GE(std::min(b.width(), b.height()), minTarget);
        }
    }

    LevelData* FindLevel(bool (*wanted)(const LevelData&), int& pack, int& category, int& level) {
        GameController* game = GameController::Instance();
        std::vector<PackInfo>& packs = game->PackInfos();
        for (size_t p = 0; p < packs.size(); ++p)
            for (size_t c = 0; c < packs[p].categoryInfos.size(); ++c)
                for (size_t l = 0; l < packs[p].categoryInfos[c].LevelDatas.size(); ++l) {
                    LevelData& data = packs[p].categoryInfos[c].LevelDatas[l];
                    if (!wanted(data)) continue;
                    pack = static_cast<int>(p);
                    category = static_cast<int>(c);
                    level = static_cast<int>(l);
                    return &data;
                }
        return nullptr;
    }

    Box screen{};
    float minTarget = 0;
};

TEST_F(LayoutTest, MainMenuControlsAreOnScreenApartAndLargeEnough) {
    for (Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Open(size);
        ExpectTappableControls(Find("Screen_main"));
        ExpectTappableControls(Find("TopBar"));
        // The top bar's captions (longer in some languages, and shrunk to their boxes) keep
        // clear of the settings button and the coin counter.
        for (const char* caption : {"topBarLevelText", "topBarPackText", "topBarCategoryText"})
            for (const char* control : {"SettingsButton", "CoinFrame"})
                EXPECT_FALSE(ScreenBox(Find(caption)).Overlaps(ScreenBox(Find(control))))
                    << caption << " " << Describe(ScreenBox(Find(caption))) << " and " << control << " "
                    << Describe(ScreenBox(Find(control)));
        const char* parts[] = {"Logo", "Points", "PlayButton", "PacksButton", "DailyPuzzleButton", "InviteButton"};
        for (size_t i = 0; i < std::size(parts); ++i)
            for (size_t j = i + 1; j < std::size(parts); ++j)
                EXPECT_FALSE(ScreenBox(Find(parts[i])).Overlaps(ScreenBox(Find(parts[j]))))
                    << parts[i] << " " << Describe(ScreenBox(Find(parts[i]))) << " and " << parts[j] << " "
                    << Describe(ScreenBox(Find(parts[j])));
    }
}

// Each pack header with its category rows under it, then the next pack: nothing overlaps and
// every category row stands between its own header and the next one.
TEST_F(LayoutTest, PackListRowsStackByTheirRealHeights) {
    for (Size size : {kSizes[0], kSizes[2], kSizes[3]}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Open(size);
        Find("PacksButton").GetComponent<engine::Button>()->Click();
        engine.Advance(0.5);
        std::vector<engine::Element*> packs;
        Collect(Find("packListContent"), "PackRow", packs);
        ASSERT_GE(packs.size(), 2u);
        std::vector<Box> rows;  // in order from the top: header, its categories, next header…
        for (engine::Element* pack : packs) {
            rows.push_back(ScreenBox(*pack->FindPath("Header")));
            std::vector<engine::Element*> categories;
            Collect(*pack, "CategoryRow", categories);
            EXPECT_FALSE(categories.empty());
            for (engine::Element* category : categories) rows.push_back(ScreenBox(*category));
            const Box whole = ScreenBox(*pack);
            EXPECT_TRUE(whole.Contains(rows.back())) << "the last category row lies outside its pack row";
        }
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(rows[i].top, rows[i - 1].bottom + 0.5f)
                << "row " << i << " " << Describe(rows[i]) << " runs into " << Describe(rows[i - 1]);
    }
}

bool IsCrossword(const LevelData& level) { return level.LevelType() == LevelKind::Grid && level.BoardRows() >= 5; }
bool IsWordList(const LevelData& level) { return level.LevelType() == LevelKind::List; }
bool HasEightLetters(const LevelData& level) { return level.Letters().size() >= 8; }

TEST_F(LayoutTest, BoardAndWheelStayInTheirAreasAboveTheBanner) {
    for (Size size : kSizes) {
        Open(size);
        for (auto* wanted : {&IsCrossword, &IsWordList, &HasEightLetters}) {
            int pack = 0, category = 0, level = 0;
            LevelData* data = FindLevel(wanted, pack, category, level);
            ASSERT_NE(data, nullptr);
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " level " +
                         data->Letters());
            GameController::Instance()->StartLevel(pack, category, level);
            ScreenController::Instance()->Show(ScreenController::GameScreenId);
            engine.Advance(1.0);
            ASSERT_EQ(ScreenController::Instance()->CurrentScreenId(), "game");

            const Box board = ScreenBox(Find("BoardArea"));
            const Box strip = ScreenBox(Find("SelectedLettersArea"));
            const Box wheelArea = ScreenBox(Find("WheelArea"));
            EXPECT_TRUE(screen.Contains(board)) << Describe(board);
            // Portrait: the board above the strip; wide: the board beside the whole wheel side.
            if (IsWide(size)) {
                EXPECT_LE(board.right, std::min(strip.left, wheelArea.left) + 0.5f) << "the board runs into the wheel side";
                EXPECT_LE(board.right, ScreenBox(Find("ExtraWordsButton")).left + 0.5f) << "the board runs into the counter";
            } else {
                EXPECT_GE(board.bottom, strip.top - 0.5f) << "the board runs into the strip";
            }
            EXPECT_GE(strip.bottom, wheelArea.top - 0.5f) << "the strip runs into the wheel";
            EXPECT_TRUE(screen.Contains(strip)) << Describe(strip);
            EXPECT_TRUE(screen.Contains(wheelArea)) << Describe(wheelArea);

            std::vector<engine::Element*> cells;
            Collect(Find("BoardArea"), "word_board_cell", cells);
            EXPECT_FALSE(cells.empty());
            for (engine::Element* cell : cells)
                EXPECT_TRUE(board.Contains(ScreenBox(*cell))) << Describe(ScreenBox(*cell)) << " outside "
                                                              << Describe(board);
            for (const char* part : {"wheel_backdrop", "wheel_shadow"})
                EXPECT_TRUE(wheelArea.Contains(ScreenBox(Find(part)), 2)) << part << " " << Describe(ScreenBox(Find(part)));

            // The banner strip is at the bottom; nothing of the game reaches into it.
            if (engine::Element* banner = engine.scenes().activeScene()->root().Find("ad_placement")) {
                EXPECT_GE(wheelArea.bottom, ScreenBox(*banner).top - 0.5f);
            }
            ExpectTappableControls(Find("Screen_game"));
            for (const char* control : {"ShuffleButton", "TargetHintButton", "HintButton", "MultiHintButton"}) {
                EXPECT_FALSE(ScreenBox(Find(control)).Overlaps(board)) << control;
                EXPECT_FALSE(ScreenBox(Find(control)).Overlaps(ScreenBox(Find("wheel_backdrop")))) << control;
            }
        }
    }
}

// A window resized between portrait and landscape lays the level it shows out again at once:
// wide, the board stands left of a wheel grown beyond the portrait column's; back in portrait,
// the board is above the strip again and the wheel as it was.
TEST_F(LayoutTest, ResizingTheWindowRelaysTheLevelOutLive) {
    Open(kSizes[0]);
    int pack = 0, category = 0, level = 0;
    ASSERT_NE(FindLevel(&IsCrossword, pack, category, level), nullptr);
    GameController::Instance()->StartLevel(pack, category, level);
    ScreenController::Instance()->Show(ScreenController::GameScreenId);
    engine.Advance(1.0);
    // The same height as the wide window, portrait: the wheel the old column gave that window.
    engine.SetScreenSize(405, 720);
    engine.Advance(0.1);
    const float columnWheel = ScreenBox(Find("wheel_backdrop")).height();
    auto squareWidth = [this] {
        std::vector<engine::Element*> cells;
        Collect(Find("BoardArea"), "word_board_cell", cells);
        return cells.empty() ? 0.0f : ScreenBox(*cells.front()).width();
    };
    const float columnSquare = squareWidth();

    engine.SetScreenSize(1280, 720);
    engine.Advance(0.1);
    screen = {0, -720, 1280, 0};
    const Box board = ScreenBox(Find("BoardArea"));
    const Box wheel = ScreenBox(Find("wheel_backdrop"));
    EXPECT_TRUE(screen.Contains(wheel)) << Describe(wheel);
    EXPECT_LE(board.right, wheel.left) << Describe(board) << " " << Describe(wheel);
    EXPECT_GE(wheel.height(), 1.3f * columnWheel) << "the wheel keeps the portrait column's size";
    EXPECT_GT(squareWidth(), columnSquare) << "the squares keep the portrait column's size";
    // A press on a wheel letter where it is drawn now still starts a selection.
    engine::Element& letter = Find("LetterWheel").GetComponentInChildren<LetterUI>()->element();
    const Box letterBox = ScreenBox(letter);
    engine::PointerRouter router(engine);
    const engine::Vec2 centre{(letterBox.left + letterBox.right) / 2, -(letterBox.bottom + letterBox.top) / 2};
    router.PointerDown(centre);
    EXPECT_TRUE(Find("LetterWheel").GetComponent<LetterWheel>()->hasSelection());
    router.PointerUp(centre);

    engine.SetScreenSize(540, 960);
    engine.Advance(0.1);
    screen = {0, -960, 540, 0};
    EXPECT_GE(ScreenBox(Find("BoardArea")).bottom, ScreenBox(Find("SelectedLettersArea")).top - 0.5f);
    EXPECT_TRUE(screen.Contains(ScreenBox(Find("wheel_backdrop"))));
}

// On a wide window the menus keep to a centred column of the design's width: the main screen's
// buttons and the lists' back button stand in it, not at the window's far edges.
TEST_F(LayoutTest, MenusStayInACentredColumnOnAWideWindow) {
    Open({1280, 720, false});
    const float scale = engine::Canvas::Of(Find("Screen_main"))->scaleFactor();
    const Box column{640 - 540 * scale, -720, 640 + 540 * scale, 0};
    for (engine::Button* button : Find("Screen_main").GetComponentsInChildren<engine::Button>(false))
        EXPECT_TRUE(column.Contains(ScreenBox(button->element()))) << button->element().name() << " "
                                                                   << Describe(ScreenBox(button->element()));
    Find("PacksButton").GetComponent<engine::Button>()->Click();
    engine.Advance(0.5);
    const Box back = ScreenBox(*Find("Screen_pack").Find("BackButton"));
    EXPECT_TRUE(column.Contains(back)) << Describe(back);
    EXPECT_TRUE(column.Contains(ScreenBox(Find("packListContainer"))));
}

// One level of every board shape in a Latin and a Cyrillic catalogue, at every supported shape:
// no control, counter, strip, ribbon or banner covers a square. The smallest square of each
// screen shape is reported in points.
struct ScreenShape {
    const char* name;
    int width, height;
    float pointsPerPixel;  // phones are about 390 points wide; on a tablet and a desktop a point is a pixel
};
const ScreenShape kScreenShapes[] = {{"phone 9:16", 540, 960, 390.0f / 540},
                                     {"phone 9:19.5", 540, 1170, 390.0f / 540},
                                     {"phone 9:21", 540, 1260, 390.0f / 540},
                                     {"tablet 3:4", 768, 1024, 1.0f},
                                     {"window 4:3", 1024, 768, 1.0f},
                                     {"window 16:9", 1280, 720, 1.0f}};

// A board's shape class: a crossword's rows and columns, a word list's word count.
std::tuple<bool, int, int> ShapeClass(const LevelData& level) {
    if (level.LevelType() == LevelKind::List) return {true, static_cast<int>(level.Words().size()), 0};
    return {false, level.BoardRows(), level.BoardCols()};
}

TEST_F(LayoutTest, NothingCoversABoardSquareAtAnyShape) {
    const std::pair<const char*, const char*> languages[] = {{"EN", "Main_Grid_English"}, {"RU", "Main_Grid_Russian"}};
    for (const ScreenShape& shape : kScreenShapes) {
        float smallest = 1e9f;
        for (const auto& [code, scene] : languages) {
            frames.reset();
            engine.SetScreenSize(shape.width, shape.height);
            platform->prefs().SetString("Language", code);
            platform->prefs().SetInt("Requirement", 1);
            Load(scene);
            engine.Advance(0.5);
            GameController& game = *GameController::Instance();
            std::set<std::tuple<bool, int, int>> seen;
            std::vector<PackInfo>& packs = game.PackInfos();
            for (size_t p = 0; p < packs.size(); ++p)
                for (size_t c = 0; c < packs[p].categoryInfos.size(); ++c)
                    for (size_t l = 0; l < packs[p].categoryInfos[c].LevelDatas.size(); ++l) {
                        const LevelData& data = packs[p].categoryInfos[c].LevelDatas[l];
                        if (!seen.insert(ShapeClass(data)).second) continue;
                        SCOPED_TRACE(std::string(shape.name) + " " + code + " level " + data.Id());
                        game.StartLevel(static_cast<int>(p), static_cast<int>(c), static_cast<int>(l));
                        ScreenController::Instance()->Show(ScreenController::GameScreenId);
                        engine.Advance(1.0);

                        // Everything that stands over the game screen, at its full size (the
                        // praise ribbon rests shrunk between words).
                        std::vector<std::pair<std::string, Box>> covers;
                        engine::Element& root = engine.scenes().activeScene()->root();
                        for (engine::Element* part : {&Find("Screen_game"), &Find("TopBar")})
                            for (engine::Button* button : part->GetComponentsInChildren<engine::Button>(false))
                                if (!button->element().GetComponentInParent<WordBoardCell>())
                                    covers.emplace_back(button->element().name(), ScreenBox(button->element()));
                        for (const char* name : {"SelectedLettersArea", "ExtraWordsButton", "CoinFrame",
                                                 "topBarLevelText", "ad_placement", "wheel_backdrop"})
                            if (engine::Element* e = root.Find(name); e && e->activeInHierarchy())
                                covers.emplace_back(name, ScreenBox(*e));
                        engine::Element& ribbon = Find("Ribbon");
                        const engine::Vec3 restingScale = ribbon.localScale();
                        ribbon.SetLocalScale({1, 1, 1});
                        covers.emplace_back("Ribbon", ScreenBox(ribbon));
                        ribbon.SetLocalScale(restingScale);

                        std::vector<engine::Element*> cells;
                        Collect(Find("BoardArea"), "word_board_cell", cells);
                        ASSERT_FALSE(cells.empty());
                        for (engine::Element* cell : cells) {
                            const Box square = ScreenBox(*cell);
                            smallest = std::min(smallest, square.width() * shape.pointsPerPixel);
                            for (const auto& [name, box] : covers)
                                EXPECT_FALSE(square.Overlaps(box))
                                    << name << " " << Describe(box) << " covers the square " << Describe(square);
                        }
                    }
        }
        std::printf("[ smallest square ] %s (%dx%d): %.1f points\n", shape.name, shape.width, shape.height, smallest);
        RecordProperty(std::string("smallest square, ") + shape.name, std::to_string(smallest));
    }
}

// At every letter size and shape the wheel's and the board's letters stay inside their discs
// and squares, and every caption of the game screen, the top bar and the settings inside its
// box; the larger sizes really draw the captions larger.
TEST_F(LayoutTest, LettersAndCaptionsStayInTheirBoxesAtEveryLetterSize) {
    const char* captionParts[] = {"Screen_game", "TopBar", "Popup_settings"};
    for (const ScreenShape& shape : kScreenShapes) {
        float musicHeight[3] = {};
        for (int size = 0; size <= 2; ++size) {
            SCOPED_TRACE(std::string(shape.name) + " letter size " + std::to_string(size));
            frames.reset();
            engine.SetScreenSize(shape.width, shape.height);
            platform->prefs().SetString("Language", "EN");
            platform->prefs().SetInt("Requirement", 1);
            platform->prefs().SetInt(SeeingOptions::kLetterSizeKey, size);
            Load("Main_Grid_English");
            engine.Advance(0.5);
            int pack = 0, category = 0, level = 0;
            ASSERT_NE(FindLevel(&HasEightLetters, pack, category, level), nullptr);
            GameController::Instance()->StartLevel(pack, category, level);
            ScreenController::Instance()->Show(ScreenController::GameScreenId);
            engine.Advance(1.0);
            engine::Element& root = engine.scenes().activeScene()->root();
            const float ppu = engine::Canvas::Of(Find("Screen_game"))->scaleFactor();

            std::vector<Box> glyphs;
            for (LetterUI* letter : Find("LetterWheel").GetComponentsInChildren<LetterUI>(false)) {
                const engine::Rect disc = letter->element().rect();
                const engine::Vec2 drawn = letter->letterText->FittedExtent(ppu);
                EXPECT_LE(drawn.x, disc.width) << letter->letterText->text() << " is wider than its disc";
                glyphs.push_back(ScreenBox(letter->element()));
            }
            ASSERT_GE(glyphs.size(), 8u);
            for (size_t i = 0; i < glyphs.size(); ++i)
                for (size_t j = i + 1; j < glyphs.size(); ++j)
                    EXPECT_FALSE(glyphs[i].Overlaps(glyphs[j])) << Describe(glyphs[i]) << " and " << Describe(glyphs[j]);
            for (WordBoardCell* cell : Find("BoardArea").GetComponentsInChildren<WordBoardCell>(false)) {
                const engine::Vec2 drawn = cell->letterText->FittedExtent(ppu);
                EXPECT_LE(drawn.x, cell->element().rect().width) << cell->letterText->text() << " is wider than its square";
            }
            PopupController::Instance()->Show("settings");
            engine.Advance(0.5);
            for (const char* part : captionParts) {
                engine::Element* partRoot = root.Find(part);
                ASSERT_NE(partRoot, nullptr) << part;
                for (engine::Text* caption : partRoot->GetComponentsInChildren<engine::Text>(false)) {
                    if (caption->text().empty() || !caption->bestFit()) continue;
                    const engine::Vec2 drawn = caption->FittedExtent(ppu);
                    const engine::Rect box = caption->element().rect();
                    EXPECT_LE(drawn.x, box.width + 1 / ppu) << caption->element().name() << " \"" << caption->text() << "\"";
                    EXPECT_LE(drawn.y, box.height + 1 / ppu) << caption->element().name() << " \"" << caption->text() << "\"";
                }
            }
            // A row's label keeps clear of the row's own buttons.
            for (const char* row : {"Music", "Sound", "TapSpelling", "LetterSize", "HighContrast", "ReducedMotion"}) {
                engine::Element& rowElement = *root.Find("Popup_settings")->Find(row);
                const Box label = ScreenBox(*rowElement.Find("Label"));
                for (engine::Button* button : rowElement.GetComponentsInChildren<engine::Button>(false)) {
                    if (&button->element() == &rowElement) continue;
                    EXPECT_FALSE(label.Overlaps(ScreenBox(button->element())))
                        << row << " label " << Describe(label) << " and " << button->element().name();
                }
            }
            musicHeight[size] = root.Find("Popup_settings")->Find("Music")->Find("Label")->GetComponent<engine::Text>()->FittedExtent(ppu).y;
        }
        EXPECT_LT(musicHeight[0], musicHeight[1]) << shape.name;
        EXPECT_LT(musicHeight[1], musicHeight[2]) << shape.name;
    }
}

// The white rounded rows and entries and the panels are stretched to boxes of other shapes than
// their pictures: each is drawn sliced, its corners kept at the picture's size.
TEST_F(LayoutTest, StretchedRoundedPicturesAreDrawnSlicedWithFixedCorners) {
    Open(kSizes[0]);
    for (const char* scene : {"LanguagePage", "Main_Grid_English"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        engine.Advance(0.5);
        size_t stretched = 0;
        for (engine::Image* image : engine.scenes().activeScene()->root().GetComponentsInChildren<engine::Image>(true)) {
            const std::string& path = image->picturePath();
            if (image->preserveAspect() || (path != "letter button white not transparent" && path != "UI/panel"))
                continue;
            ++stretched;
            EXPECT_EQ(image->type(), engine::Image::Type::Sliced) << image->element().name() << " " << path;
            ASSERT_NE(image->picture(), nullptr) << path;
            EXPECT_TRUE(image->picture()->border().any()) << path;
        }
        EXPECT_GT(stretched, 0u);
    }
}

// The category rows' icons are drawn for their square boxes: a picture of another shape would
// show as a sliver inside its box.
TEST_F(LayoutTest, CategoryRowIconsAreSquarePictures) {
    Open(kSizes[0]);
    Find("PacksButton").GetComponent<engine::Button>()->Click();
    engine.Advance(0.5);
    std::vector<engine::Element*> rows;
    Collect(Find("packListContent"), "CategoryRow", rows);
    ASSERT_FALSE(rows.empty());
    for (const char* icon : {"PlayIcon", "LockedIcon", "CompletedIcon"}) {
        engine::Element* element = rows.front()->Find(icon);
        ASSERT_NE(element, nullptr) << icon;
        const engine::Image* image = element->GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->picture()) << icon;
        const float aspect = static_cast<float>(image->picture()->width()) / static_cast<float>(image->picture()->height());
        EXPECT_NEAR(aspect, 1.0f, 0.2f) << icon << " " << image->picturePath();
    }
}

// A locked level row takes no taps of its own; a tap on it shakes its lock and opens nothing.
TEST_F(LayoutTest, TappingALockedLevelRowShakesItsLock) {
    engine::PointerRouter router(engine);
    Open(kSizes[0]);
    Find("PacksButton").GetComponent<engine::Button>()->Click();
    engine.Advance(0.5);
    std::vector<engine::Element*> categories;
    Collect(Find("packListContent"), "CategoryRow", categories);
    ASSERT_FALSE(categories.empty());
    categories.front()->GetComponent<engine::Button>()->Click();
    engine.Advance(0.6);
    ASSERT_EQ(ScreenController::Instance()->CurrentScreenId(), "level");
    std::vector<engine::Element*> rows;
    Collect(Find("Screen_level"), "LevelRow", rows);
    engine::Element* locked = nullptr;
    for (engine::Element* row : rows)
        if (row->Find("lockedIndicator")->activeSelf() && screen.Contains(ScreenBox(*row))) {
            locked = row;
            break;
        }
    ASSERT_NE(locked, nullptr) << "a locked row on screen";
    engine::Element& lock = *locked->Find("lockedIndicator");
    const engine::Vec2 rest = lock.anchoredPosition();
    const Box box = ScreenBox(*locked);
    const engine::Vec2 centre{(box.left + box.right) / 2, -(box.bottom + box.top) / 2};
    router.PointerDown(centre);
    router.PointerUp(centre);
    engine.Advance(0.1);
    EXPECT_NE(lock.anchoredPosition(), rest) << "the lock shakes";
    engine.Advance(0.6);
    EXPECT_EQ(lock.anchoredPosition(), rest) << "and comes to rest where it was";
    EXPECT_EQ(ScreenController::Instance()->CurrentScreenId(), "level") << "nothing opens";
}

// Each popup and panel, shown on its own over the main screen: its buttons are on screen and
// large enough to tap.
TEST_F(LayoutTest, EveryPanelsControlsAreOnScreenAndLargeEnough) {
    const char* panels[] = {"Popup_settings",     "Popup_not_enough_coins", "Popup_extra_words", "Popup_free_hint_wait",
                            "Popup_multi_hint",   "Popup_category_finish",  "Popup_passed_users", "Popup_quick_video",
                            "Popup_rate_us",      "PrivacyNotice",          "DailyBonus",         "DailyPuzzle_Wait",
                            "UpdatePopup",        "InvitePopup",            "SocialLoginPopup"};
    for (Size size : {kSizes[0], kSizes[2], kSizes[3]}) {
        Open(size);
        for (const char* name : panels) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " + name);
            engine::Element& panel = Find(name);
            panel.SetActive(true);
            for (size_t i = 0; i < panel.childCount(); ++i) panel.child(i)->SetActive(true);
            engine.Advance(0.5);
            ExpectTappableControls(panel);
            panel.SetActive(false);
        }
    }
}

// A press anywhere on a wheel letter picks it, the outer half of the letter too: the letters
// stand on the edge of the wheel's own rectangle, so the backdrop has to take the presses.
TEST_F(LayoutTest, EveryWheelLetterTakesAPressAnywhereOnIt) {
    engine::PointerRouter router(engine);
    for (Size size : {kSizes[0], kSizes[2], kSizes[3]}) {
        Open(size);
        for (auto* wanted : {&IsCrossword, &HasEightLetters}) {
            int pack = 0, category = 0, level = 0;
            ASSERT_NE(FindLevel(wanted, pack, category, level), nullptr);
            GameController& game = *GameController::Instance();
            game.StartLevel(pack, category, level);
            ScreenController::Instance()->Show(ScreenController::GameScreenId);
            engine.Advance(1.0);
            LetterWheel& wheel = dynamic_cast<LetterWheel&>(*game.letterWheel);
            const Box whole = ScreenBox(wheel.element());
            const engine::Vec2 centre{(whole.left + whole.right) / 2, (whole.bottom + whole.top) / 2};
            std::vector<std::string> picked;
            const uint64_t subscription =
                wheel.OnSelectedLettersUpdated.Subscribe([&](const std::string& s) { picked.push_back(s); });
            for (LetterUI* letter : wheel.letterUIs) {
                const Box box = ScreenBox(letter->element());
                const engine::Vec2 middle{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
                const engine::Vec2 away = middle - centre;
                const engine::Vec2 outward = away / away.Length();
                for (float reach : {0.0f, 0.3f}) {
                    const engine::Vec2 press = middle + outward * (reach * box.width());
                    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " letter " +
                                 letter->letterText->text() + " reach " + std::to_string(reach));
                    picked.clear();
                    router.PointerDown({press.x, -press.y});
                    router.PointerUp({press.x, -press.y});
                    ASSERT_FALSE(picked.empty());
                    EXPECT_EQ(picked.front(), letter->letterText->text());
                }
            }
            wheel.OnSelectedLettersUpdated.Unsubscribe(subscription);
        }
    }
}

// The last level of a category: the bar fills, then the chest opens where the bar was. At rest
// and open the chest stays inside the panel and off every line of text, and the buttons showing
// are on screen and large enough. One fresh data folder per shape: a level played before would
// be a replay, which shows no bar and no chest.
class LevelCompleteLayoutTest : public LayoutTest, public ::testing::WithParamInterface<Size> {};

TEST_P(LevelCompleteLayoutTest, ChestKeepsClearOfTheLinesAndControlsAreTappable) {
    Open(GetParam());
    GameController& game = *GameController::Instance();
    const int last = static_cast<int>(game.PackInfos()[0].categoryInfos[0].LevelDatas.size()) - 1;
    for (int level = 0; level <= last; ++level) {
        game.StartLevel(0, 0, level);
        for (const WordData& word : game.CurrentActiveLevel()->levelData->Words()) game.OnWordSelected(word.Word);
        engine.Advance(2.5);
        ASSERT_TRUE(Find("Popup_level_complete").activeSelf()) << "level " << level;
        if (level == last) break;
        Find("SkipRewardButton").GetComponent<engine::Button>()->Click();
        engine.Advance(0.5);
    }
    engine::Element& popup = Find("Popup_level_complete");
    const Box panel = ScreenBox(*popup.FindPath("Panel"));
    auto expectClear = [&](const char* when) {
        SCOPED_TRACE(when);
        // The chest, and the coin that comes out of it, grown threefold.
        for (const char* part : {"Chest", "ChestCoin"}) {
            engine::Element& element = *popup.Find(part);
            if (!element.activeInHierarchy()) continue;
            const Box chest = ScreenBox(element);
            EXPECT_TRUE(panel.Contains(chest)) << part << " " << Describe(chest) << " outside " << Describe(panel);
            for (const char* line : {"packNameText", "levelText", "gamePointsText", "categoryText", "Reward"}) {
                const Box box = ScreenBox(*popup.Find(line));
                EXPECT_FALSE(chest.Overlaps(box)) << line << " " << Describe(box) << " under " << part << " "
                                                  << Describe(chest);
            }
        }
        ExpectTappableControls(popup);
        // A long pack name shrinks inside its box, clear of the back button in the corner.
        EXPECT_FALSE(ScreenBox(*popup.Find("packNameText")).Overlaps(ScreenBox(*popup.Find("BackButton"))));
    };
    expectClear("at rest");
    engine.Advance(5.0);  // the points, the bar, then the chest opens and brings its buttons
    ASSERT_TRUE(popup.Find("ChestCollectButton")->activeSelf());
    ASSERT_TRUE(popup.Find("ChestCoin")->activeSelf());
    expectClear("open");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelCompleteLayoutTest, ::testing::Values(kSizes[0], kSizes[2], kSizes[3]),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Lexilink
