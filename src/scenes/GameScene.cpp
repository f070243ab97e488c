/*
 * Builds the whole element tree of a game scene in code: background, controllers, screens, top
 * bar, popups, tutorial and the layer for flying coins. The builders run one after another and
 * share one Built record, in which each leaves pointers that later ones and AssembleGameScene
 * read, so their order matters. Texts that depend on the language are written into slots of the
 * LanguageController as they are made. BuildGameScene drives it all, then applies the passes that
 * need the finished tree: captions, sliced pictures and keyboard focus.
 */
#include "scenes/GameScene.h"

#include <functional>
#include <string>

#include "ui/CoinController.h"
#include "core/GameController.h"
#include "engine/core/Scene.h"
#include "features/Links.h"
#include "features/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scenes/GameSceneAssembly.h"
#include "scenes/GameSceneFrame.h"
#include "scenes/GameScreenLayout.h"
#include "scenes/KeyboardFocus.h"
#include "scenes/LogoTiles.h"
#include "scenes/SceneKit.h"
#include "ui/LanguageController.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"
#include "ui/ReadableColumn.h"
#include "ui/SameTextAs.h"
#include "ui/SceneCaptions.h"
#include "ui/Screen.h"
#include "ui/ScreenButton.h"
#include "ui/ScreenController.h"
#include "ui/TutorialScript.h"
#include "ui/UIController.h"

namespace Lexilink {

using namespace SceneKit;
using engine::Vec2;

namespace {

// Goes into both the show and the hide transition, so an arriving and a leaving screen take the
// same time.
constexpr float kSlideSeconds = 0.3f;

// What the builders below make, the frame the assemblies complete among it.
struct Built : GameSceneFrame {
    // These pointers stay null until their builder has run: BuildTopBar sets the coin ones,
    // BuildMainScreen the caption, and BuildGameScene sets screens before either.
    engine::Element* coinsText = nullptr;
    engine::Element* coinIcon = nullptr;
    engine::Text* packsCaption = nullptr;
    ScreenController* screens = nullptr;
};

// Makes an empty full-size screen that animates both ways. It does not register the screen: each
// builder adds it to the ScreenController's list itself, once the children exist.
Screen& MakeScreen(engine::Element& parent, const std::string& id) {
    engine::Element& element = Fill(parent, "Screen_" + id);
    auto& screen = element.AddComponent<Screen>();
    screen.id = id;
    for (Screen::TransitionInfo* info : {&screen.showTransition, &screen.hideTransition}) {
        info->animate = true;
        info->animationDuration = kSlideSeconds;
        info->animationStyle = UIAnimation::Style::EaseOut;
    }
    return screen;
}

// The button gets no click action here; the ScreenButton's back flag marks its role. It is 140
// high and centred 260 below the top, so it spans 190 to 330 and clears the 180 high top bar by
// 10.
engine::Button& BackButton(engine::Element& screen) {
    engine::Button& back = PictureButton(screen, "BackButton", "UI/back", {0, 1}, {110, -260}, {140, 140});
    back.element().AddComponent<ScreenButton>().isBackButton = true;
    return back;
}

engine::Text& ButtonCaption(engine::Button& button, const std::string& text, float size) {
    return Caption(button, text, size, 18, 10);
}

// Needs built.language and built.screens to be set, since it writes into both. The play button
// gets no action here; its element is handed on through the record.
void BuildMainScreen(engine::Element& screens, Built& built) {
    Screen& screen = MakeScreen(screens, ScreenController::MainScreenId);
    engine::Element& root = screen.element();
    built.mainScreen = &root;
    LogoTiles(Child(root, "Logo", {0.5f, 1}, {0, -430}, {940, 230}));
    // Between the picture's moon and the play button at every screen height: the page picture
    // covers the screen, so the moon stands at a fixed share of the height.
    engine::Element& points = Child(root, "Points", {0.5f, 0.59f}, {0, 0}, {300, 100});
    // The plate has to fill its whole 300 by 100 box, so the picture is stretched instead of
    // keeping its own proportions. The last colour number is the opacity, which lets the page show
    // through.
    Picture(points, "letter button", {0.1f, 0.1f, 0.25f, 0.55f}).SetPreserveAspect(false);
    Picture(Child(points, "Medal", {0, 0.5f}, {50, 4}, {86, 86}), "UI/medal");
    built.gamePointsText = &Label(Child(points, "gamePointsText", {0.5f, 0.5f}, {36, 0}, {190, 90}), "0", 56);

    engine::Button& play = WideButton(root, "PlayButton", "UI/button green", {0.5f, 0.5f}, {0, -40}, {660, 230});
    ButtonCaption(play, "PLAY", 84);
    built.playButton = &play.element();

    // This button names its target by id only, so it can be made before the pack screen exists.
    // The id must be the one BuildListScreen later receives for that screen.
    engine::Button& packs = WideButton(root, "PacksButton", "UI/button blue", {0.5f, 0.5f}, {0, -310}, {660, 200});
    packs.element().AddComponent<ScreenButton>().screenIdToShow = ScreenController::PackScreenId;
    Picture(Child(packs.element(), "Icon", {0.5f, 0.5f}, {-220, 10}, {120, 120}), "CategoryScene_/1.category");
    // The caption is kept in the record because the text it should follow, the pack list's header,
    // is not built yet. BuildGameScene links the two once both exist.
    engine::Element& packsCaption = Child(packs.element(), "Caption", {0.5f, 0.5f}, {60, 10}, {440, 120});
    built.packsCaption = &Label(packsCaption, "CATEGORIES", 60);

    engine::Button& daily = WideButton(root, "DailyPuzzleButton", "UI/button orange", {0.5f, 0.5f}, {0, -540},
                                       {660, 200});
    // The slot gives the language controller the text to rewrite; "DISCOVERY" is what it holds
    // until then.
    built.language->Discovery_Text = &ButtonCaption(daily, "DISCOVERY", 64);

    engine::Button& invite = PictureButton(root, "InviteButton", "UI/box red", {0, 0}, {140, 150}, {170, 170});
    built.screens->inviteButton = &invite.element();
    root.CreateChild("MenuColumn").AddComponent<ReadableColumn>();
    built.screens->screens.push_back(&screen);
}

// Answers the screen's list container, where the list goes.
engine::Element& BuildListScreen(engine::Element& screens, Built& built, const char* id, const std::string& header,
                                 engine::Text** headerSlot) {
    // Shared by the pack list and the level list. The 700 wide title is centred, so on a canvas
    // 1080 wide it starts at 190, just right of the back button, which ends at 180.
    Screen& screen = MakeScreen(screens, id);
    engine::Element& root = screen.element();
    engine::Element& title = Child(root, "Header", {0.5f, 1}, {0, -260}, {700, 120});
    engine::Text& text = Label(title, header, 72);
    // The level list passes null: its title starts empty and no language slot points at it.
    if (headerSlot) *headerSlot = &text;
    // Under the title down to the bottom edge at every screen height (on a 9:16 screen 1420
    // high): on a taller phone the list uses the extra height instead of floating in the middle
    // with the page picture's moon showing above its first header.
    engine::Element& container = root.CreateChild(std::string(id) + "ListContainer");
    // Anchored to the full height, the container is 370 + 130 = 500 shorter than the screen and
    // shifted by (130 - 370) / 2 = -120. On a screen 1920 high it is 1420 high with its centre at
    // 840, so it runs from 130 above the bottom to 370 below the top. Change both formulas
    // together, or one of the two margins drifts.
    container.SetAnchors({0.5f, 0}, {0.5f, 1});
    container.SetSizeDelta({980, -(370 + 130)});
    container.SetAnchoredPosition({0, (130 - 370) / 2.0f});
    BackButton(root);
    root.CreateChild("MenuColumn").AddComponent<ReadableColumn>();
    built.screens->screens.push_back(&screen);
    return container;
}

// Places one of the square buttons beside the wheel, measured from the middle of the screen's
// bottom edge. A null price means the button carries no price tag; otherwise the slot receives the
// tag's text, which starts as defaultPrice.
void HintButton(engine::Element& parent, const char* name, const char* picture, Vec2 offset, engine::Text** price,
                const std::string& defaultPrice) {
    const float size = GameScreenLayout::kSideButtonSize;
    engine::Button& button = PictureButton(parent, name, picture, {0.5f, 0}, offset, {size, size});
    if (!price) return;
    engine::Element& tag = Child(button.element(), "Price", {0.5f, 0}, {0, -14}, {150, 56});
    Tint(tag, {0.1f, 0.1f, 0.2f, 0.55f});
    engine::Element& label = Fill(tag, "Label");
    *price = &Label(label, defaultPrice, 38);
}

// Makes the empty board and wheel areas and the buttons around them; the areas reach the playable
// parts through the record. The insets and offsets come from GameScreenLayout, so sizes are
// changed there and not here.
void BuildGameScreen(engine::Element& screens, Built& built) {
    using namespace GameScreenLayout;
    Screen& screen = MakeScreen(screens, ScreenController::GameScreenId);
    screen.showBannerAd = true;
    // The page background shows where no banner has loaded; a loaded banner draws over it.
    screen.bannerPlacementColor = engine::Color(0, 0, 0, 0);
    engine::Element& root = screen.element();
    built.gameScreen = &root;
    built.boardArea = &Band(root, "BoardArea", kBoardSideInset, kBoardSideInset, kBoardTopInset, kBoardBottomInset);
    // The offset places the area's centre, so half its size is added to make its lower edge sit at
    // kWheelBottom.
    built.wheelArea = &Child(root, "WheelArea", {0.5f, 0}, {0, kWheelBottom + kWheelAreaSize / 2},
                             {kWheelAreaSize, kWheelAreaSize});
    LanguageController& language = *built.language;
    HintButton(root, "ShuffleButton", "UI/shuffle", {-kSideButtonX, kLowerButtonY}, nullptr, "");
    HintButton(root, "TargetHintButton", "UI/target hint", {-kSideButtonX, kUpperButtonY}, nullptr, "");
    // The two hints with a price hand their texts to the language controller's slots, while
    // shuffle and target hint above pass null and show no tag.
    HintButton(root, "HintButton", "UI/hint", {kSideButtonX, kLowerButtonY}, &language.hint_Price, "100");
    HintButton(root, "MultiHintButton", "UI/multi hint", {kSideButtonX, kUpperButtonY}, &language.multiHint_Price,
               "300");
    BackButton(root);
    built.screens->screens.push_back(&screen);
}

// Must run before BuildPopups, because every popup made by MakePopup copies the coinFrame pointer
// set here. It must also run before the coin controller is given its text and its target.
void BuildTopBar(engine::Element& canvas, Built& built) {
    engine::Element& bar = Child(canvas, "TopBar", {0.5f, 1}, {0, -90}, {1080, 180});
    built.topBar = &bar;
    // The click action copies the popups pointer instead of capturing built, because built is a
    // local of BuildGameScene and is gone by the time a player taps. The id has to match the one
    // BuildSettingsPopup registers.
    PictureButton(bar, "SettingsButton", "UI/settings", {0, 0.5f}, {110, 0}, {130, 130},
                  [popups = built.popups] { popups->Show("settings"); });
    built.topBarLevelText = &Label(Child(bar, "topBarLevelText", {0.5f, 0.5f}, {0, 0}, {360, 100}), "", 60);

    engine::Element& frame = Child(bar, "CoinFrame", {1, 0.5f}, {-200, 0}, {320, 110});
    Picture(frame, "letter button", {0.1f, 0.1f, 0.25f, 0.55f}).SetPreserveAspect(false);
    built.coinIcon = &Child(frame, "Coin", {0, 0.5f}, {55, 0}, {100, 100});
    Picture(*built.coinIcon, "UI/coin");
    engine::Element& coins = Child(frame, "coinsText", {0.5f, 0.5f}, {40, 0}, {200, 90});
    // Aligned right, so the last digit stays in place and a longer number grows to the left,
    // towards the coin picture.
    Label(coins, "0", 56, engine::Color::White(), engine::TextAnchor::MiddleRight);
    built.coinFrame = &frame;
    built.coinsText = &coins;
}

// A popup: a dimmed full-screen layer with a panel in the middle; starts hidden.
Popup& MakePopup(engine::Element& parent, const std::string& id, Built& built, Vec2 panelSize,
                 engine::Element** panelOut) {
    // PopupLayer fills *panelOut with the middle panel, so callers may use their panel pointer
    // only after this function returns.
    engine::Element& element = PopupLayer(parent, "Popup_" + id, panelSize, *panelOut);
    auto& popup = element.AddComponent<Popup>();
    popup.fadeAnimationDuration = 0.25f;
    popup.coinFrame = built.coinFrame;
    // Registering under the id is what lets Show find the popup by name, so each id must be used
    // once.
    built.popups->popupInfos.push_back({id, &popup});
    return popup;
}

// Offsets are measured from the middle of the panel's bottom edge, so a larger y moves the button
// up.
engine::Button& PanelButton(engine::Element& panel, const char* name, const char* picture, Vec2 offset,
                            std::function<void()> onClick) {
    return WideButton(panel, name, picture, {0.5f, 0}, offset, {500, 170}, std::move(onClick));
}

// The action holds a reference to the popup. The cross sits inside that popup's own panel, so the
// two belong to the same part of the tree.
void CloseCross(engine::Element& panel, Popup& popup) {
    engine::Button& close = PictureButton(panel, "CloseButton", "UI/close", {1, 1}, {-40, -40}, {130, 130},
                                          [&popup] { popup.Hide(true); });
    (void)close;
}

void BuildNotEnoughCoinsPopup(engine::Element& layer, Built& built) {
    engine::Element* panel = nullptr;
    Popup& coins = MakePopup(layer, "not_enough_coins", built, {860, 900}, &panel);
    Picture(Child(*panel, "Coin", {0.5f, 1}, {0, -200}, {220, 220}), "UI/coin");
    Label(Child(*panel, "Message", {0.5f, 0.5f}, {0, 40}, {760, 140}), "Not enough coins!", 64, kInk);
    engine::Button& video = PanelButton(*panel, "VideoButton", "UI/button green", {0, 200}, nullptr);
    // The caption must be made before the next call, which takes its element through the slot just
    // filled. The button's element also goes into the record for the assemblies.
    built.language->Video_Price = &ButtonCaption(video, "+50", 64);
    OfferVideo(video.element(), {&built.language->Video_Price->element()});
    built.coinsVideoButton = &video.element();
    CloseCross(*panel, coins);
}

// The on and off switches of the music, the sound, tap-by-tap spelling, high contrast and
// reduced motion, at the end of their rows; each row's label keeps to the part left of its
// switch, so a caption grown by the player's letter size never runs under it.
void AddSettingsSwitches(engine::Element& panel, Settings& settings) {
    // One row's pair of buttons. The on and off members are addresses of Settings fields, filled
    // in the loop, so that Settings can reach the buttons later.
    struct Switch {
        const char* row;
        engine::Element** on;
        engine::Element** off;
        std::function<void()> switchOff, switchOn;
    };
    // The actions capture only the Settings component, not this table, so the copies kept by the
    // buttons stay valid after the function returns.
    const Switch switches[] = {
        {"Music", &settings.music_Open_Obj, &settings.musi_Close_Obj, [&settings] { settings.close_Music_Method(); },
         [&settings] { settings.open_Music_Method(); }},
        {"Sound", &settings.sound_Open_Obj, &settings.sound_Close_Obj, [&settings] { settings.close_Sound_Method(); },
         [&settings] { settings.open_Sound_Method(); }},
        {"TapSpelling", &settings.tapSpelling_Open_Obj, &settings.tapSpelling_Close_Obj,
         [&settings] { settings.SetTapSpelling(false); }, [&settings] { settings.SetTapSpelling(true); }},
        {"HighContrast", &settings.highContrast_Open_Obj, &settings.highContrast_Close_Obj,
         [&settings] { settings.SetHighContrast(false); }, [&settings] { settings.SetHighContrast(true); }},
        {"ReducedMotion", &settings.reducedMotion_Open_Obj, &settings.reducedMotion_Close_Obj,
         [&settings] { settings.SetReducedMotion(false); }, [&settings] { settings.SetReducedMotion(true); }},
    };
    for (const Switch& entry : switches) {
        // Find's answer is used without a check: the rows and their "Label" children must already
        // exist, and the names here must match those in BuildSettingsPopup exactly.
        engine::Element& row = *panel.Find(entry.row);
        engine::Element& label = *row.Find("Label");
        // The label began with a margin of 14 on each side, hence 28. Taking off 180 more and
        // moving it left by half of that keeps its left edge still: in a row 720 wide it runs from
        // 14 to 526, and the switch from 530 to 710.
        label.SetSizeDelta({-28 - 180, -28});
        label.SetAnchoredPosition({-90, 0});
        // Each button shows the present state and its click leaves that state, so the "ON" face is
        // bound to switchOff and the "OFF" face to switchOn.
        engine::Button& on = WideButton(row, std::string(entry.row) + "On", "UI/button green", {1, 0.5f}, {-100, 0},
                                        {180, 124}, entry.switchOff);
        Caption(on, "ON", 42);
        engine::Button& off = WideButton(row, std::string(entry.row) + "Off", "UI/button grey", {1, 0.5f}, {-100, 0},
                                         {180, 124}, entry.switchOn);
        Caption(off, "OFF", 42);
        // Both faces lie on the same spot, so only one may be active at a time; the row starts
        // with the "ON" face showing.
        off.element().SetActive(false);
        *entry.on = &on.element();
        *entry.off = &off.element();
    }
}

// The letter size row: three buttons with an A of growing size; the label keeps the row's left.
void AddLetterSizeButtons(engine::Element& panel, Settings& settings) {
    // Like the switches, this needs the row and its label to have been built first.
    engine::Element& row = *panel.Find("LetterSize");
    engine::Element& label = *row.Find("Label");
    label.SetAnchors({0, 0}, {1, 1});
    // Same reckoning as for the switches, with 420 kept free: in a row 720 wide the label runs
    // from 14 to 286, and the first button starts at 318.
    label.SetSizeDelta({-28 - 420, -28});
    label.SetAnchoredPosition({-210, 0});
    const struct {
        const char* name;
        LetterSize size;
        float captionSize;
    } sizes[] = {{"LetterSizeNormal", LetterSize::Normal, 40},
                 {"LetterSizeLarge", LetterSize::Large, 54},
                 {"LetterSizeLargest", LetterSize::Largest, 68}};
    for (size_t i = 0; i < std::size(sizes); ++i) {
        // Copied into a local so that the click action keeps its own value; the table it comes
        // from ends with this function.
        const LetterSize size = sizes[i].size;
        // The centres stand 132 apart, at -340, -208 and -76 from the row's right edge. With
        // buttons 124 wide that leaves gaps of 8, and the last one ends 14 before the edge.
        engine::Button& button =
            WideButton(row, sizes[i].name, "UI/button grey", {1, 0.5f}, {-340.0f + 132.0f * static_cast<float>(i), 0},
                       {124, 124}, [&settings, size] { settings.SetLetterSize(size); });
        Caption(button, "A", sizes[i].captionSize, 8, 6);
        // The faces are stored in table order, Normal, Large, Largest, so a reordered table also
        // changes which index belongs to which size.
        settings.letterSize_Faces[i] = button.element().GetComponent<engine::Image>();
    }
}

// The rows that open an address. One whose address this build does not set shows faded and
// takes no taps, rather than answering a tap with nothing.
void BindSettingsLinks(engine::Element& panel, Settings& settings) {
    struct LinkRow {
        const char* name;
        bool addressSet;
        std::function<void()> action;
    };
    // The addresses are looked at once, while the scene is built; a row does not change its state
    // if an address is set later.
    const Links& addresses = Links::Current();
    const LinkRow links[] = {
        {"Follow", !addresses.followAccount.empty(), [&settings] { settings.follow_Instagram(); }},
        {"Report", !addresses.supportMail.empty(), [&settings] { settings.send_Email(); }},
        {"PrivacyPolicy", true, [&settings] { settings.privacy_Policy(); }},
        {"RateUs", !addresses.storePage.empty(), [&settings] { settings.rate_Us(); }},
    };
    for (const LinkRow& link : links) {
        engine::Element& row = *panel.Find(link.name);
        // Binding comes first for every row, because the lines below fetch the row's button and
        // use it without a check.
        Bind(row, link.action);
        if (link.addressSet) continue;
        row.GetComponent<engine::Button>()->SetInteractable(false);
        auto& faded = row.AddComponent<engine::CanvasGroup>();
        faded.SetAlpha(0.4f);
        faded.SetInteractable(false);
    }
}

// Order matters inside: the rows come first, then the Settings component, then the three helpers,
// which look the rows up by name and tie them to that component.
void BuildSettingsPopup(engine::Element& layer, Built& built) {
    engine::Element* panel = nullptr;
    Popup& popup = MakePopup(layer, "settings", built, {860, 1660}, &panel);
    LanguageController& language = *built.language;
    language.Settings_Text = &Label(Child(*panel, "Title", {0.5f, 1}, {0, -110}, {700, 110}), "SETTINGS", 72, kInk);
    struct Row {
        engine::Text** slot;
        const char* name;
        const char* text;
    };
    // The name is the key by which the helpers find a row, so it must not be translated or changed
    // alone. The text is only the first caption; the slot lets the language controller replace it.
    const Row rows[] = {{&language.Music_Text, "Music", "Music"},
                        {&language.Sound_Text, "Sound", "Sound"},
                        {&language.Follow_Text, "Follow", "Follow Us"},
                        {&language.Report_Text, "Report", "Support"},
                        {&language.Privacy_Policy_Text, "PrivacyPolicy", "Privacy Policy"},
                        {&language.RateUs_Text, "RateUs", "Rate Us"},
                        {&language.TapSpelling_Text, "TapSpelling", "Tap to spell"},
                        {&language.LetterSize_Text, "LetterSize", "Letter size"},
                        {&language.HighContrast_Text, "HighContrast", "High contrast"},
                        {&language.ReducedMotion_Text, "ReducedMotion", "Reduced motion"}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Rows are 128 high and 138 apart, which leaves gaps of 10. The tenth is centred at -250 -
        // 138 * 9 = -1492 and ends 1556 below the panel's top, inside its height of 1660. An
        // eleventh would reach 1694 and stick out, so adding one means a taller panel or tighter
        // rows.
        engine::Element& row = Child(*panel, rows[i].name, {0.5f, 1}, {0, -250.0f - 138.0f * i}, {720, 128});
        Picture(row, "letter button white not transparent", {0.93f, 0.94f, 0.98f, 1}).SetPreserveAspect(false);
        *rows[i].slot = &Label(Fill(row, "Label", 14), rows[i].text, 50, kInk);
    }
    auto& settings = built.controllers->AddComponent<Settings>();
    settings.settings_PopUp = &popup.element();
    AddSettingsSwitches(*panel, settings);
    AddLetterSizeButtons(*panel, settings);
    BindSettingsLinks(*panel, settings);
    CloseCross(*panel, popup);
}

void BuildPopups(engine::Element& canvas, Built& built) {
    engine::Element& layer = Fill(canvas, "Popups");
    // Kept in the record so that later assemblies can put popups of their own on the same layer.
    built.popupLayer = &layer;
    BuildNotEnoughCoinsPopup(layer, built);
    BuildSettingsPopup(layer, built);
}

// Builds both parts of the tutorial in one panel, on top of each other, and answers the component
// through script. Needs built.language for the gift's price text.
void BuildTutorial(engine::Element& canvas, Built& built, TutorialScript*& script) {
    engine::Element& root = Fill(canvas, "Tutorial");
    // Starts fully transparent; the tutorial component receives the image, so its colour can be
    // changed from there.
    engine::Image& dim = Tint(Fill(root, "TransparentImage"), {0, 0, 0, 0});
    engine::Element& panel = Child(root, "PopUp", {0.5f, 0.5f}, {0, 0}, {860, 820});
    Picture(panel, "UI/panel").SetPreserveAspect(false);
    panel.SetActive(false);

    auto& tutorial = root.AddComponent<TutorialScript>();
    tutorial.transparentImage = &dim;
    tutorial.popUp = &panel;
    tutorial.tutorial_Obj = &root;

    engine::Element& part1 = Fill(panel, "Part1");
    Picture(Child(part1, "Hint", {0.5f, 1}, {0, -180}, {200, 200}), "UI/hint");
    tutorial.description = &Label(Child(part1, "Description", {0.5f, 0.5f}, {0, 20}, {740, 240}),
                                  "If you get stuck, try using the hint button!", 54, kInk);
    engine::Button& ok = PanelButton(part1, "OkButton", "UI/button green", {0, 160}, [&tutorial] { tutorial.close2(); });
    tutorial.button_Text = &ButtonCaption(ok, "OK!", 64);

    engine::Element& part2 = Fill(panel, "Part2");
    Picture(Child(part2, "Gift", {0.5f, 1}, {0, -180}, {220, 220}), "UI/box open");
    tutorial.part2_Text1 = &Label(Child(part2, "Text1", {0.5f, 0.5f}, {0, 60}, {740, 200}),
                                  "Don't forget to get your gift for the first day! :)", 50, kInk);
    engine::Element& gift = Child(part2, "GiftRow", {0.5f, 0.5f}, {0, -90}, {600, 90});
    tutorial.part2_Text2 = &Label(Child(gift, "Text2", {0.5f, 0.5f}, {-120, 0}, {300, 90}), "Gift : ", 52, kInk,
                                  engine::TextAnchor::MiddleRight);
    // The amount is a text of its own, apart from the "Gift : " label, so the language controller
    // can set the number without touching the translated words.
    built.language->Tutorial_Price =
        &Label(Child(gift, "Tutorial_Price", {0.5f, 0.5f}, {90, 0}, {140, 90}), "300", 52, kInk);
    Picture(Child(gift, "Coin", {0.5f, 0.5f}, {210, 0}, {80, 80}), "UI/coin");
    engine::Button& collect = PanelButton(part2, "CollectButton", "UI/button orange", {0, 160},
                                          [&tutorial] { tutorial.close(); });
    tutorial.part2_Text3 = &ButtonCaption(collect, "Collect!", 64);
    // Part one is left active and part two hidden, so the hint comes first once the panel is
    // shown. The panel and the root are hidden as well, so the root alone becoming active does not
    // bring up the panel.
    part2.SetActive(false);
    tutorial.part1_gObj = &part1;
    tutorial.part2_gObj = &part2;
    root.SetActive(false);
    script = &tutorial;
}

}  // namespace

// Full-size layers are made from back to front, and a later child of the canvas is drawn over an
// earlier one, so the place of a new layer in this function decides what it covers.
void BuildGameScene(engine::Scene& scene, const std::string& languageCode) {
    // Thousands of entries: read on a worker while the screens below are built.
    CatalogueReading catalogue =
        GameController::IsDailyPuzzleScene(scene.name()) ? CatalogueReading{} : StartReadingCatalogue(languageCode);
    Built built;
    engine::Element& canvas = CanvasRoot(scene);
    built.canvas = &canvas;

    engine::Image& background = PageBackground(canvas, "Backgrounds/Main");
    engine::Element& backdrop = Fill(canvas, "bg1");
    // It only darkens the page: without raycasts it cannot swallow taps. It starts hidden and is
    // handed to the screen controller below.
    Tint(backdrop, {0.05f, 0.05f, 0.15f, 0.28f}).SetRaycastTarget(false);
    backdrop.SetActive(false);

    // Controllers first: the language controller writes the texts when the scene is made.
    engine::Element& controllers = canvas.CreateChild("Controllers");
    built.controllers = &controllers;
    auto& language = controllers.AddComponent<LanguageController>();
    language.font_ = kFont;
    auto& ui = controllers.AddComponent<UIController>();
    ui.backgroundImage = &background;
    ui.mainBackgroundSprite = "Backgrounds/Main";
    auto& screens = controllers.AddComponent<ScreenController>();
    screens.homeScreenId = ScreenController::MainScreenId;
    screens.bg1 = &backdrop;
    auto& popups = controllers.AddComponent<PopupController>();
    // Set before any builder runs, since the builders use these pointers without checking them.
    built.language = &language;
    built.ui = &ui;
    built.screens = &screens;
    built.popups = &popups;

    engine::Element& screenLayer = Fill(canvas, "Screens");
    BuildMainScreen(screenLayer, built);
    built.packListContainer =
        &BuildListScreen(screenLayer, built, ScreenController::PackScreenId, "CATEGORIES", &language.Categories_Text);
    // The pack button says what the pack list's header says, in the player's language.
    built.packsCaption->element().AddComponent<SameTextAs>().source = language.Categories_Text;
    built.levelListContainer = &BuildListScreen(screenLayer, built, ScreenController::LevelScreenId, "", nullptr);
    BuildGameScreen(screenLayer, built);

    BuildTopBar(canvas, built);
    auto& coins = controllers.AddComponent<CoinController>();
    coins.coinsText = built.coinsText ? built.coinsText->GetComponent<engine::Text>() : nullptr;
    // Each flying coin shrinks onto the counter's own coin, and looks like it on the way.
    coins.animateTo = built.coinIcon;
    // The template stays inactive, so it is not seen itself and serves only as the pattern for the
    // flying coins. Its picture takes no raycasts, so a coin in flight does not block a tap.
    engine::Element& coinTemplate = Child(controllers, "CoinTemplate", {0.5f, 0.5f}, {0, 0}, {80, 80});
    Picture(coinTemplate, "UI/coin").SetRaycastTarget(false);
    coinTemplate.SetActive(false);
    coins.coinPrefab = &coinTemplate;

    BuildPopups(canvas, built);
    TutorialScript* tutorial = nullptr;
    BuildTutorial(canvas, built, tutorial);
    // Comes after all the builders because it takes the filled record. The catalogue reading is
    // moved in, so it must not be used below this line; in a daily puzzle scene it is an empty
    // one.
    AssembleGameScene(scene, built, languageCode, std::move(catalogue));
    // The first level's tip: the game controller opens it when the level after the first starts.
    if (auto* game = scene.root().GetComponentInChildren<GameController>(true)) game->tutorial_gObj = &tutorial->element();
    // Before anything wakes: the language tables write their own texts over these at start.
    SceneCaptions::Apply(scene.root(), languageCode);
    // Walks the tree as it stands, so pictures added after this call are not covered by it.
    SliceStretchedRoundedPictures(scene.root());
    // Coins fly from the board or a popup to the top bar's counter, so their layer is drawn over
    // every screen and popup the builders above made (adverts have their own canvas above it).
    engine::Element& coinLayer = Fill(canvas, "CoinLayer");
    coins.animationContainer = &coinLayer;
    // Last, so that the buttons of the builders and of the assemblies are all in the tree by now.
    AddKeyboardFocus(canvas);
}

}  // namespace Lexilink
