/*
 * Builds the daily features in code, differently for two kinds of scene. An ordinary scene gets
 * the button that opens the daily puzzle, its loading panel and the daily bonus; the daily scene
 * gets its own catalogue, a finish popup and a confirmation before leaving. AssembleDailyFeatures
 * looks up the shared parts once, passes them on in a Context and chooses the branch by scene
 * name. The builders create elements, store pointers to them in the feature components and tie
 * button clicks to those components' methods.
 */
#include "scenes/DailyAssembly.h"

#include <algorithm>

#include "core/CatalogueManifest.h"
#include "core/GameController.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "features/CoinAnimation_.h"
#include "features/CoinAnimation_Spin.h"
#include "features/DailyBonus.h"
#include "features/DailyPuzzleManager.h"
#include "features/DailyPuzzlePopups.h"
#include "features/OpenDailyPuzzle.h"
#include "scenes/GameScene.h"
#include "scenes/InterfaceLanguage.h"
#include "scenes/SceneKit.h"
#include "ui/LanguageController.h"
#include "ui/LanguageTable.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"

namespace Lexilink {

using namespace SceneKit;
using engine::Vec2;

namespace {

// Names the popup's element, registers it with the popup controller and is what the back button
// asks for, so all three must use this constant.
constexpr const char* kBackPopupId = "daily_puzzle_back";
// How much of the gift picture is its lid (from the top) and its box (from the bottom).
constexpr float kLidShare = 0.44f;
// Together with the lid's share this makes exactly 1, so the two halves meet without a gap or an
// overlap; change both together.
constexpr float kBoxShare = 0.56f;

// Borrowed pointers, looked up once for each assembly. root and canvas are set before any builder
// runs; the others may be null when the scene has no such part, so the builders test them before
// use.
struct Context {
    engine::Element* root = nullptr;
    engine::Element* canvas = nullptr;
    LanguageController* language = nullptr;
    GameController* game = nullptr;
    PopupController* popups = nullptr;
    engine::Element* coinFrame = nullptr;
};

// The daily panels' captions sit a little wider in their buttons than the kit's.
constexpr float kCaptionInset = 14;

// ---- Main scene: the daily-puzzle button and its loading panel ----

void AssembleDailyPuzzleButton(Context& c) {
    engine::Element* buttonElement = c.root->Find("DailyPuzzleButton");
    if (!buttonElement) {
        engine::Log::Warning("[DailyAssembly] No DailyPuzzleButton in the scene");
        return;
    }
    auto& open = buttonElement->AddComponent<OpenDailyPuzzle>();
    open.thisImage = buttonElement->GetComponent<engine::Image>();
    open.thisButton = buttonElement->GetComponent<engine::Button>();
    // The scene's element may be a bare picture; the click below needs a button, so one is added
    // when none is there.
    if (!open.thisButton) open.thisButton = &buttonElement->AddComponent<engine::Button>();
    open.openCaption = buttonElement->Find("Caption");

    // The lock and the countdown are children of the button but start hidden; OpenDailyPuzzle gets
    // pointers to both so that it can show them.
    engine::Element& lock = Child(*buttonElement, "DailyPuzzleLock", {1, 0.5f}, {-80, 6}, {110, 110});
    Picture(lock, "UI/lock");
    lock.SetActive(false);
    open.isPuzzleLocked_gObj = &lock;
    // Beside the clock of the countdown picture.
    engine::Element& countdown = Child(*buttonElement, "DailyPuzzleCountdown", {0.5f, 0.5f}, {50, 8}, {420, 110});
    open.countDown_Text = &Label(countdown, "", 62);
    countdown.SetActive(false);

    engine::Element* panel = nullptr;
    // PopupLayer returns the layer and sets panel to the box inside it. Content goes on the panel,
    // while the layer is what the component shows and hides.
    engine::Element& wait = PopupLayer(*c.canvas, "DailyPuzzle_Wait", {820, 560}, panel);
    engine::Element& coin = Child(*panel, "Coin", {0.5f, 0.5f}, {0, 70}, {180, 180});
    auto& spin = coin.AddComponent<CoinAnimation_Spin>();
    spin.coin_Image = &Picture(coin, "CoinAnimation/coin animation2");
    engine::Text& message = Label(Child(*panel, "Message", {0.5f, 0.5f}, {0, -120}, {760, 120}),
                                  "Daily Puzzle Loading...", 54, kInk);
    // The English message is a starting text; registering the label with the language controller
    // lets it be translated. Without a controller it stays as written.
    if (c.language) c.language->dailyPuzzle_Wait_Text = &message;
    wait.AddComponent<WaitForDailyPuzzle>().language = ConnectedSceneLanguage();
    open.DailyPuzzle_Wait = &wait;

    // Drops the listeners attached earlier, so that a press does nothing but open the daily
    // puzzle.
    open.thisButton->onClick.RemoveAllListeners();
    // The component is captured by reference, which holds because it sits on the same element as
    // the button that calls it.
    open.thisButton->onClick.AddListener([&open] { open.openDaily_Puzzle(); });
}

// ---- Main scene: the daily bonus ----

struct Gift {
    engine::Element* box = nullptr;
    engine::Image* top = nullptr;
    engine::Image* bottom = nullptr;
};

// Draws the same picture twice over the same rectangle, one copy filled from the bottom and one
// from the top. On a box 260 high the lower copy shows about 146 units and the lid about 114, so
// the lid can be animated on its own while the closed gift looks whole.
Gift MakeGift(engine::Element& parent, const std::string& name, const char* picture, Vec2 at,
              std::function<void()> onClick) {
    // The box itself is an invisible button; its two halves are the gift picture cut in two.
    engine::Element& box = Child(parent, name, {0.5f, 0.5f}, at, {260, 260});
    Tint(box, {1, 1, 1, 0});
    box.AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
    engine::Image& bottom = Picture(Fill(box, "Bottom"), picture);
    bottom.SetType(engine::Image::Type::Filled);
    bottom.SetFillMethod(engine::Image::FillMethod::Vertical);
    bottom.SetFillOrigin(engine::Image::Origin::Bottom);
    bottom.SetFillAmount(kBoxShare);
    // Neither half takes presses, so they reach the button on the box and still count after the
    // lid has moved.
    bottom.SetRaycastTarget(false);
    engine::Image& top = Picture(Fill(box, "Top"), picture);
    top.SetType(engine::Image::Type::Filled);
    top.SetFillMethod(engine::Image::FillMethod::Vertical);
    top.SetFillOrigin(engine::Image::Origin::Top);
    top.SetFillAmount(kLidShare);
    top.SetRaycastTarget(false);
    return {&box, &top, &bottom};
}

// Makes the coin that comes out of a gift. One coin serves all three boxes of a pick; it is made
// for the middle one and starts hidden, and its image is returned because DailyBonus keeps the
// Image.
engine::Image& RisingCoin(engine::Element& parent, const std::string& name) {
    engine::Element& coin = Child(parent, name, {0.5f, 0.5f}, {13, -100}, {110, 110});
    engine::Image& image = Picture(coin, "CoinAnimation/coin animation2");
    image.SetRaycastTarget(false);
    coin.SetActive(false);
    return image;
}

// The first pick: the title, three boxes and the buttons to collect or, after a video, open a
// new box.
engine::Element& AddFirstPick(DailyBonus& bonus, engine::Element& panel, LanguageController* language) {
    engine::Text& title = Label(Child(panel, "Title", {0.5f, 1}, {0, -110}, {820, 110}), "DAILY BONUS", 76, kInk);
    engine::Element& boxes = Child(panel, "Boxes", {0.5f, 0.5f}, {0, 40}, {900, 700});
    // Made before the gifts, so the coin starts out behind them and can appear to rise from
    // inside.
    bonus.altin_1 = &RisingCoin(boxes, "DailyBonusCoin");
    // Boxes 260 wide placed 290 apart leave gaps of 30, and the row spans 840 of the 900 units
    // available.
    const Gift g1 = MakeGift(boxes, "DailyBonusBox1", "UI/box blue", {-290, 0}, [&bonus] { bonus.click_Box_1(); });
    const Gift g2 = MakeGift(boxes, "DailyBonusBox2", "UI/box red", {0, 0}, [&bonus] { bonus.click_Box_2(); });
    const Gift g3 = MakeGift(boxes, "DailyBonusBox3", "UI/box green", {290, 0}, [&bonus] { bonus.click_Box_3(); });
    // Each gift's three parts go into the fields with its own number, matching the click method
    // given to it above; mixing the numbers would open a different box from the one pressed.
    bonus.Box_1 = g1.box, bonus.box_Top_1 = g1.top, bonus.box_Bot_1 = g1.bottom;
    bonus.Box_2 = g2.box, bonus.box_Top_2 = g2.top, bonus.box_Bot_2 = g2.bottom;
    bonus.Box_3 = g3.box, bonus.box_Top_3 = g3.top, bonus.box_Bot_3 = g3.bottom;

    engine::Button& collect = WideButton(panel, "DailyBonusCollectButton", "UI/button green", {0.5f, 0}, {0, 150},
                                         {520, 170}, [&bonus] { bonus.get_Reward(); });
    engine::Text& collectText = Caption(collect, "COLLECT!", 62, kCaptionInset);
    collect.element().SetActive(false);
    bonus.reward_Take_Button = &collect.element();

    // Stands in the same place as the collect button, so the two would overlap if both were
    // active. Both start hidden.
    engine::Button& newBox = WideButton(panel, "DailyBonusNewBoxButton", "UI/button orange", {0.5f, 0}, {0, 150},
                                        {600, 170}, [&bonus] { bonus.watch_Video_NewBox(); });
    engine::Text& newBoxText = Caption(newBox, "OPEN NEW BOX!", 56, kCaptionInset);
    OfferVideo(newBox.element(), {&newBoxText.element()});
    newBox.element().SetActive(false);
    bonus.newBox_Buttun_gObj = &newBox.element();
    if (language) {
        language->DailyBonus_Top_Text = &title;
        language->DailyBonus_OKbutton_Text = &collectText;
        language->DailyBonus_NewBox_Text = &newBoxText;
    }
    // Handed back so that the coin stack of the flight can be placed in the same coordinates as
    // the gifts.
    return boxes;
}

// The second pick covers the first one and the button that offered it.
void AddSecondPick(DailyBonus& bonus, engine::Element& panel, LanguageController* language) {
    // Created after the first pick's pieces and on the same panel, so it is drawn over them; it
    // stays hidden until the second pick opens.
    engine::Element& second = Fill(panel, "DailyBonusNewBoxPopup", 20);
    StretchedPicture(second, "UI/panel");
    engine::Text& title2 = Label(Child(second, "Title", {0.5f, 1}, {0, -90}, {820, 110}), "DAILY BONUS", 76, kInk);
    engine::Element& boxes2 = Child(second, "Boxes", {0.5f, 0.5f}, {0, 40}, {900, 700});
    bonus.New_box_altin_1 = &RisingCoin(boxes2, "DailyBonusNewBoxCoin");
    // The same coin as in the line above, kept a second time as its element so that it can be
    // moved as well as drawn.
    bonus.New_Box_coin_RectTransform = &bonus.New_box_altin_1->element();
    // The colours are in a different order from the first pick, but the wiring follows the
    // position: left is box 1, middle box 2, right box 3.
    const Gift n1 = MakeGift(boxes2, "DailyBonusNewBox1", "UI/box green", {-290, 0}, [&bonus] { bonus.New_click_Box_1(); });
    const Gift n2 = MakeGift(boxes2, "DailyBonusNewBox2", "UI/box blue", {0, 0}, [&bonus] { bonus.New_click_Box_2(); });
    const Gift n3 = MakeGift(boxes2, "DailyBonusNewBox3", "UI/box red", {290, 0}, [&bonus] { bonus.New_click_Box_3(); });
    bonus.New_Box_1 = n1.box, bonus.New_box_Top_1 = n1.top, bonus.New_box_Bot_1 = n1.bottom;
    bonus.New_Box_2 = n2.box, bonus.New_box_Top_2 = n2.top, bonus.New_box_Bot_2 = n2.bottom;
    bonus.New_Box_3 = n3.box, bonus.New_box_Top_3 = n3.top, bonus.New_box_Bot_3 = n3.bottom;
    engine::Button& collect2 = WideButton(second, "DailyBonusNewBoxCollectButton", "UI/button green", {0.5f, 0},
                                          {0, 130}, {520, 170}, [&bonus] { bonus.newBox_Collect(); });
    engine::Text& collect2Text = Caption(collect2, "COLLECT!", 62, kCaptionInset);
    collect2.element().SetActive(false);
    bonus.New_Box_collectButton = &collect2.element();
    second.SetActive(false);
    bonus.newBox_PopUp = &second;
    if (language) {
        language->DailyBonus_Top_Text_2 = &title2;
        language->DailyBonus_OKbutton_Text_2 = &collect2Text;
    }
}

// The headline, and the amount won: the coin and the amount side by side, centred together
// whatever the amount's width.
void AddBonusLines(DailyBonus& bonus, engine::Element& panel, LanguageController* language) {
    // These lines are added to the panel after the second pick, so they are drawn over both picks
    // and a single headline and amount can serve the two.
    engine::Element& headline = Child(panel, "Text_1", {0.5f, 1}, {0, -230}, {820, 100});
    bonus.Text_1 = &Label(headline, "Choose your gift!", 58, kInk);
    if (language) language->DailyBonus_ChooseGift_Text = bonus.Text_1;
    engine::Element& amount = Child(panel, "DailyBonusAmount", {0.5f, 0}, {0, 340}, {500, 110});
    auto& row = amount.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row.SetSpacing(16);
    // The row sets its children's widths but does not stretch them to fill the 500 units.
    // Otherwise the coin and the number would be pulled apart instead of staying together in the
    // middle.
    row.SetChildControlWidth(true);
    row.SetChildForceExpandWidth(false);
    engine::Element& amountCoin = Child(amount, "Coin", {0.5f, 0.5f}, {0, 0}, {100, 100});
    Picture(amountCoin, "UI/coin");
    // Since the row controls widths, the coin states the 100 units it wants here; its own size
    // would not be kept.
    amountCoin.AddComponent<engine::LayoutElement>().SetPreferredWidth(100);
    bonus.reward_Text_Obj = &Label(Child(amount, "Amount", {0.5f, 0.5f}, {0, 0}, {340, 110}), "0", 80, kInk,
                                   engine::TextAnchor::MiddleLeft);
    amount.SetActive(false);
    // The first field is the number alone and this one the whole row, so that hiding the row hides
    // the coin with the number.
    bonus.reward_Text_Obj_2 = &amount;
}

// Coins fly from the opened box to the coin counter.
void AddBonusCoinFlight(DailyBonus& bonus, engine::Element& layer, engine::Element& boxes, engine::Element* coinFrame) {
    // Placed on the layer after the panel, not inside it, so the coins fly over the panel on their
    // way to the counter.
    engine::Element& flight = Fill(layer, "DailyBonusCoinFlight");
    auto& coins = flight.AddComponent<CoinAnimation_>();
    // Reads altin_1, which AddFirstPick sets, so that function has to run first.
    coins.cıkışAltını = &bonus.altin_1->element();
    // Without a coin counter in the scene both fields hold the rising coin, so the pointer is set
    // in either case.
    coins.gidilecekAltın = coinFrame ? coinFrame : &bonus.altin_1->element();
    engine::Element& stack = Child(boxes, "DailyBonusCoinStack", {0.5f, 0.5f}, {13, -84}, {150, 150});
    Picture(stack, "UI/coin");
    stack.SetActive(false);
    coins.coinStack = &stack;
    // Makes the coins in advance, hidden, as FlyingCoin1 to FlyingCoin8; the list holds them in
    // that order.
    for (int i = 0; i < 8; ++i) {
        engine::Element& coin = Child(flight, "FlyingCoin" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {80, 80});
        Picture(coin, "UI/coin").SetRaycastTarget(false);
        coin.SetActive(false);
        coins.gidecekAltınlar_List.push_back(&coin);
    }
    bonus.coinAnimation_Reference = &coins;
}

// The order of the calls matters: the first pick supplies the coin and the boxes that the flight
// needs, and the second pick must come after it to cover it. The close button is added last on the
// panel, so it stays above both picks.
void AssembleDailyBonus(Context& c) {
    engine::Element* panel = nullptr;
    engine::Element& layer = PopupLayer(*c.canvas, "DailyBonus", {940, 1360}, panel);
    // Active when made: the panel decides on its first frame, before anything is drawn.
    layer.SetActive(true);
    auto& bonus = layer.AddComponent<DailyBonus>();
    bonus.thisObj = &layer;
    bonus.language = ConnectedSceneLanguage();
    engine::Element& boxes = AddFirstPick(bonus, *panel, c.language);
    AddSecondPick(bonus, *panel, c.language);
    AddBonusLines(bonus, *panel, c.language);
    engine::Button& close = PictureButton(*panel, "DailyBonusCloseButton", "UI/close", {1, 1}, {-40, -40}, {120, 120},
                                          [&bonus] { bonus.close(); });
    // Hidden at first; DailyBonus gets its element so that it can decide when the panel may be
    // closed.
    close.element().SetActive(false);
    bonus.closeButton_obj = &close.element();
    AddBonusCoinFlight(bonus, layer, boxes, c.coinFrame);
}

// ---- Daily puzzle scene ----

// The question number rises every evening and outgrows the daily catalogue after about a year;
// the puzzles then start over from the first rather than leave the daily scene without a level.
void KeepQuestionWithinCatalogue(const std::vector<PackInfo>& packs) {
    engine::Platform* platform = engine::Platform::Current();
    // With no stored question there is nothing to bring into range, and none is written.
    if (!platform || !platform->prefs().HasKey(DailyPuzzleManager::kQuestionIdKey)) return;
    // Takes the size of the largest category, not the sum of them all, as the number of questions.
    size_t levels = 0;
    for (const PackInfo& pack : packs)
        for (const CategoryInfo& category : pack.categoryInfos) levels = std::max(levels, category.levelFiles.size());
    // An empty catalogue leaves the stored question alone and keeps the remainder below from
    // dividing by zero.
    if (levels == 0) return;
    const auto count = static_cast<int32_t>(levels);
    const int32_t question = platform->prefs().GetInt(DailyPuzzleManager::kQuestionIdKey);
    if (question >= 0 && question < count) return;
    // The second remainder brings negative numbers into range too: with 365 levels, 370 becomes 5
    // and -1 becomes 364.
    const int32_t wrapped = (question % count + count) % count;
    engine::Log::Warning("[DailyAssembly] Daily question " + std::to_string(question) + " is past the " +
                         std::to_string(count) + " daily levels; playing question " + std::to_string(wrapped));
    // Stored under the same key, so that the next reader of the question gets a number inside the
    // catalogue. If saving fails, that is logged and the scene goes on.
    platform->prefs().SetInt(DailyPuzzleManager::kQuestionIdKey, wrapped);
    if (!platform->prefs().Save()) engine::Log::Warning("[DailyAssembly] Could not write the daily question");
}

// Replaces the controller's packs with those of the daily catalogue for the language. Without a
// platform it returns at once and leaves the packs as they are.
void LoadDailyCatalogue(GameController& game, const std::string& languageCode) {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    const std::filesystem::path file = DailyCatalogueFileFor(platform->paths().contentDirectory(), languageCode);
    std::optional<CatalogueManifest> manifest = CatalogueManifest::Load(file);
    if (!manifest) {
        engine::Log::Error("[DailyAssembly] No daily catalogue for " + languageCode + " at " + file.string());
        // Emptied so that the packs already in the controller are not played as daily puzzles when
        // the daily file cannot be loaded.
        game.packInfos.clear();
        return;
    }
    game.packInfos = std::move(manifest->packInfos);
    game.wordFile = std::move(manifest->wordFile);
    // Runs after the move, because the range comes from the packs now in the controller, and
    // before the scene starts to play a question.
    KeepQuestionWithinCatalogue(game.packInfos);
}

// Builds the popup for a solved puzzle and returns its review button, which gets no click here,
// for the caller to connect. The texts are kept in text1 to text4 of the component, where text4 is
// the caption of the OK button.
engine::Button& AssembleFinishPopup(Context& c) {
    engine::Element* panel = nullptr;
    engine::Element& layer = PopupLayer(*c.canvas, "DailyPuzzle_Finish", {900, 1040}, panel);
    auto& finish = layer.AddComponent<DailyPuzzleFinish>();
    finish.language = ConnectedSceneLanguage();
    Picture(Child(*panel, "Medal", {0.5f, 1}, {0, -190}, {200, 200}), "UI/medal");
    finish.text1 = &Label(Child(*panel, "text1", {0.5f, 1}, {0, -360}, {820, 110}), "CONGRATULATIONS!", 70, kInk);
    finish.text2 = &Label(Child(*panel, "text2", {0.5f, 1}, {0, -500}, {800, 130}), "You finished today's puzzle!", 50,
                          kInk);
    finish.text3 = &Label(Child(*panel, "text3", {0.5f, 1}, {0, -640}, {800, 130}),
                          "The new puzzle will be ready at 20:00!", 44, kInk);
    engine::Button& ok = WideButton(*panel, "DailyPuzzleFinishOkButton", "UI/button green", {0.5f, 0}, {0, 150},
                                    {500, 170}, [&finish] { finish.click_Okay(); });
    finish.text4 = &Caption(ok, "OK!", 64, kCaptionInset);
    // The controller holds the layer itself, so it can show the popup when the day's puzzle is
    // done.
    if (c.game) c.game->DailyPuzzle_Finish = &layer;
    // In the panel's top corner, clear of the medal; the word review gives it its click and caption.
    engine::Button& review = WideButton(*panel, "DailyReviewWordsButton", "UI/button blue", {1, 1}, {-150, -80}, {260, 130});
    Label(Child(review.element(), "Caption", {0.5f, 0.5f}, {0, 6}, {220, 100}), "", 42);
    return review;
}

void AssembleBackConfirmation(Context& c) {
    // Prefers the scene's own popup parent, so that this popup is stacked with the others; without
    // one it goes straight on the canvas.
    engine::Element* layerParent = c.root->Find("Popups");
    engine::Element& parent = layerParent ? *layerParent : *c.canvas;
    engine::Element* panel = nullptr;
    engine::Element& layer = PopupLayer(parent, "Popup_" + std::string(kBackPopupId), {860, 760}, panel);
    auto& popup = layer.AddComponent<Popup>();
    popup.fadeAnimationDuration = 0.25f;
    popup.coinFrame = c.coinFrame;
    auto& back = layer.AddComponent<DailyPuzzle_Back>();
    back.language = ConnectedSceneLanguage();
    Label(Child(*panel, "Message", {0.5f, 0.5f}, {0, 90}, {760, 260}),
          "Leave today's puzzle?\nYour progress is kept.", 54, kInk);
    engine::Button& ok = WideButton(*panel, "DailyPuzzleBackOkButton", "UI/button green", {0.5f, 0}, {0, 130},
                                    {460, 170}, [&back] { back.click_Okay(); });
    Caption(ok, "OK", 64, kCaptionInset);
    // The close button hides the popup and stays in the puzzle, while OK goes to DailyPuzzle_Back,
    // which handles the leaving.
    PictureButton(*panel, "CloseButton", "UI/close", {1, 1}, {-40, -40}, {120, 120}, [&popup] { popup.Hide(true); });
    // Registration is what lets Show find the popup by its id; an entry with another id would
    // leave the back button without its question.
    if (c.popups) c.popups->popupInfos.push_back({kBackPopupId, &popup});

    // The game screen's back button asks first instead of going back a screen.
    engine::Element* gameScreen = c.root->Find("Screen_game");
    engine::Element* plainBack = gameScreen ? gameScreen->Find("BackButton") : nullptr;
    // With no game screen or no back button on it there is nothing to replace; the popup stays
    // registered and can still be shown by its id.
    if (!plainBack) return;
    engine::Element& screen = *plainBack->parent();
    // Copied to a local so that the click handler captures the pointer itself. Context is a local
    // of AssembleDailyFeatures and is gone by the time the button is pressed, so capturing c would
    // leave a dangling reference.
    PopupController* popups = c.popups;
    // Takes over the anchor, position and size of the plain button, so that the new one appears in
    // the same spot.
    engine::Button& ask = PictureButton(screen, "DailyPuzzleBackButton", "UI/back", plainBack->anchorMin(),
                                        plainBack->anchoredPosition(), plainBack->sizeDelta(), [popups] {
                                            if (popups) popups->Show(kBackPopupId);
                                        });
    (void)ask;
    // The plain button is hidden, not removed, so pointers to it held elsewhere stay valid.
    plainBack->SetActive(false);
}

}  // namespace

// Builds the path from the ICU name of the language; a code without one falls back to en, giving
// languages/en/daily/catalogue.json under the content directory. The file is not checked here; a
// failure shows when it is loaded.
std::filesystem::path DailyCatalogueFileFor(const std::filesystem::path& contentDirectory,
                                            const std::string& languageCode) {
    const std::string folder = engine::Locale::IcuNameFor(languageCode).value_or("en");
    return contentDirectory / "languages" / folder / "daily" / "catalogue.json";
}

// Returns the finish popup's review button in the daily scene and null in any other, so the caller
// has to test the result before connecting it.
engine::Button* AssembleDailyFeatures(engine::Scene& scene, const std::string& languageCode) {
    Context c;
    c.root = &scene.root();
    // The root's first child is taken as the canvas, whatever its name; one is created when the
    // root has no children.
    c.canvas = c.root->childCount() ? c.root->child(0) : &c.root->CreateChild("Canvas");
    c.language = c.root->GetComponentInChildren<LanguageController>(true);
    c.game = c.root->GetComponentInChildren<GameController>(true);
    c.popups = c.root->GetComponentInChildren<PopupController>(true);
    c.coinFrame = c.root->Find("CoinFrame");

    if (!GameController::IsDailyPuzzleScene(scene.name())) {
        AssembleDailyPuzzleButton(c);
        AssembleDailyBonus(c);
        return nullptr;
    }
    // Loaded during assembly, so that the controller already holds the daily packs when the level
    // starts.
    if (c.game) LoadDailyCatalogue(*c.game, languageCode);
    // The day's level starts at once, so the scene opens on the game screen.
    if (auto* screens = c.root->GetComponentInChildren<ScreenController>(true))
        screens->homeScreenId = ScreenController::GameScreenId;
    // The button leads to the scene that is already open, so it is hidden here.
    if (engine::Element* button = c.root->Find("DailyPuzzleButton")) button->SetActive(false);
    engine::Button& review = AssembleFinishPopup(c);
    AssembleBackConfirmation(c);
    return &review;
}

}  // namespace Lexilink
