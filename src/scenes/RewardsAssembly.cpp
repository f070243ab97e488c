/*
 * Builds the reward and prompt parts of the game scene onto an existing frame: popups, the buttons
 * that open them, and decorations. The builders create the elements, add the component that runs
 * them and fill its pointers, and buttons are bound to that component's methods. What the game has
 * to show later is stored in the game controller's fields; the quick video, the bird and the
 * privacy notice are left to their own components. Callbacks hold references to components in the
 * scene, so they stay valid after assembly for as long as those components exist.
 */
#include "scenes/RewardsAssembly.h"

#include <functional>
#include <string>

#include "core/GameController.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/BirdAnimation.h"
#include "features/CategoryFinish_Reward.h"
#include "features/MultiHint_popUp.h"
#include "features/QuickVideo.h"
#include "features/RateUs.h"
#include "features/RequirementScript.h"
#include "features/RibbonEffects.h"
#include "features/Timer_Hint_Video.h"
#include "features/YouPassedUsers.h"
#include "scenes/GameSceneFrame.h"
#include "scenes/GameScreenLayout.h"
#include "scenes/SceneKit.h"
#include "ui/LanguageController.h"
#include "ui/ScreenController.h"

namespace Lexilink {

using namespace SceneKit;
using engine::Vec2;

namespace {

// Lives only on the stack of AssembleRewards, so no callback may capture it; those below capture a
// component or nothing.
struct Parts {
    const GameSceneFrame& frame;
    GameController& game;
};

// Offsets count from the panel's centre with y upwards, so {0, 440} is near the top of a panel
// 1100 high, whose upper edge is at 550.
engine::Text& PanelText(engine::Element& panel, const char* name, Vec2 offset, Vec2 size, const std::string& text,
                        float fontSize) {
    return Label(Child(panel, name, {0.5f, 0.5f}, offset, size), text, fontSize, kInk);
}

// ---- Game screen: the free-hint video and the praise ribbon ----

void AssembleFreeHintVideo(Parts& parts) {
    engine::Element& screen = *parts.frame.gameScreen;
    // One component serves the button, its cover and the waiting popup, so it goes on the
    // controllers' element and not on any of them.
    auto& timer = parts.frame.controllers->AddComponent<Timer_Hint_Video>();
    timer.coolDownOnStart = true;

    // In the corner across from the back button: off the board at every shape.
    engine::Button& video = WideButton(
        screen, "VideoHintButton", "UI/button orange", {1, 1},
        {GameScreenLayout::kVideoHintX, GameScreenLayout::kVideoHintY},
        {GameScreenLayout::kVideoHintSize, GameScreenLayout::kVideoHintSize}, [&timer] { timer.watch_Video(); });
    engine::Element& icon = Child(video.element(), "Icon", {0.5f, 0.5f}, {0, 14}, {100, 100});
    Picture(icon, "UI/hint");
    // Inside the button's rounded edge: the longest word ("БЕЗКОШТОВНО") shrinks to stay clear of it.
    engine::Text& free = Label(Child(video.element(), "Free", {0.5f, 0}, {0, 30}, {136, 50}), "FREE", 34);
    OfferVideo(video.element(), {&free.element(), &icon}, 26);

    // While the cooldown runs a dark cover with the countdown takes the taps.
    engine::Element& cover = Fill(video.element(), "VideoHintCooldown");
    Picture(cover, "letter button", {0.05f, 0.05f, 0.15f, 0.8f}).SetPreserveAspect(false);
    cover.AddComponent<engine::Button>().onClick.AddListener([&timer] { timer.click_When_Timer_Run(); });
    // The first text is the timer's own value put through its own formatter, so the label has the
    // right form before any update.
    timer.timer_Text = &Label(Fill(cover, "timer_Text", 8), Timer_Hint_Video::MainText(timer.timer_), 36);
    timer.timer_gObj_Transparent = &cover;

    engine::Element* panel = nullptr;
    engine::Element& support = PopupLayer(*parts.frame.popupLayer, "Popup_free_hint_wait", {860, 760}, panel);
    Picture(Child(*panel, "Icon", {0.5f, 1}, {0, -170}, {180, 180}), "UI/hint");
    PanelText(*panel, "Message", {0, 60}, {760, 170}, "The free hint video will be ready in", 50);
    // The popup needs a countdown label of its own, since the cover's label stays on the button.
    timer.timer_Text_2 = &PanelText(*panel, "timer_Text_2", {0, -70}, {400, 90}, "00 : 00", 64);
    Caption(WideButton(*panel, "OkButton", "UI/button green", {0.5f, 0}, {0, 150}, {460, 160},
                       [&timer] { timer.exit_PopUp(); }),
            "OK", 60);
    timer.timer_Support_PopUp = &support;
    parts.game.timer_Hint_Video_Ref = &timer;
}

void AssembleRibbon(Parts& parts) {
    engine::Element& screen = *parts.frame.gameScreen;
    // The praise rises over the wheel, below the board, so it never hides a square.
    engine::Element& ribbon = Child(screen, "Ribbon", {0.5f, 0}, {0, GameScreenLayout::kRibbonCentreY},
                                    {GameScreenLayout::kRibbonWidth, GameScreenLayout::kRibbonHeight});
    // Alpha 0 here and a tenth of full size below are the resting state: the element is active but
    // unseen until its colour is changed.
    engine::Image& image = Picture(ribbon, "Ribbons/blue1", {1, 1, 1, 0});
    // Even invisible, the ribbon would otherwise take touches meant for the wheel under it.
    image.SetRaycastTarget(false);
    ribbon.SetLocalScale(0.1f);
    auto& effects = ribbon.AddComponent<RibbonEffects>();
    effects.ribbon_1 = &ribbon;
    effects.ribbon_1_Image = &image;
    parts.game.ribbonEffects_Reference = &effects;
}

// ---- Multi-hint: the locked look before level 50 and its explanation ----

void AssembleMultiHint(Parts& parts) {
    // A scene without the button gets no popup and no cover, and the game's multiHint_Trasparent
    // is left as it was.
    engine::Element* button = parts.frame.canvas->Find("MultiHintButton");
    if (!button) return;
    engine::Element* panel = nullptr;
    engine::Element& popup = PopupLayer(*parts.frame.popupLayer, "Popup_multi_hint", {900, 1100}, panel);
    auto& demo = popup.AddComponent<MultiHint_popUp>();
    demo.thisgObj = &popup;
    PanelText(*panel, "Title", {0, 440}, {780, 100}, "MULTI HINT", 64);
    PanelText(*panel, "Message", {0, 320}, {780, 150}, "Opens several letters at once. Unlocks at level 50!", 44);

    // The board, its letters and the button share the panel, so positions compare directly.
    engine::Element& board = Child(*panel, "DemoBoard", {0.5f, 0.5f}, {0, 20}, {800, 500});
    static constexpr const char* kWord[] = {"H", "I", "N", "T", "S"};
    constexpr float kCell = 130, kGap = 12;
    engine::Element& demoButton = Child(board, "DemoMultiHint", {0.5f, 0.5f}, {0, -170}, {150, 150});
    Picture(demoButton, "UI/multi hint");
    for (int i = 0; i < 5; ++i) {
        // The step is 130 + 12 = 142, so the centres run -284, -142, 0, 142, 284 and the row is
        // 698 wide, inside the board's 800.
        const Vec2 at{(i - 2) * (kCell + kGap), 90};
        engine::Element& cell = Child(board, "DemoCell" + std::to_string(i + 1), {0.5f, 0.5f}, at, {kCell, kCell});
        engine::Image& cellImage = Picture(cell, "letter button");
        cellImage.SetPreserveAspect(false);
        // Cells and letters are added in the same order, so index i in one list belongs with index
        // i in the other.
        demo.letter_gObj_List.push_back(&cellImage);
    }
    for (int i = 0; i < 5; ++i) {
        // The letters start on the button's spot, upside down and inactive, not in their cells:
        // the state before the demo has opened anything. Their y of -170 is the demo button's
        // offset, so the two must change together.
        engine::Element& letter = Child(board, std::string("DemoLetter") + kWord[i], {0.5f, 0.5f}, {0, -170},
                                        {kCell, kCell});
        Label(letter, kWord[i], 80);
        letter.SetLocalRotationZ(180);
        letter.SetActive(false);
        demo.letter_Text_List.push_back(&letter);
    }
    // The letters were created after the button and would be drawn on top of it; moved to the end,
    // the button covers those that start on its spot.
    demoButton.SetAsLastSibling();
    demo.multiHint_obj = &demoButton;
    Caption(WideButton(*panel, "OkButton", "UI/button green", {0.5f, 0}, {0, 110}, {460, 160},
                       [&demo] { demo.close_popUp(); }),
            "OK", 60);

    // Until the multi-hint unlocks, a cover over its button explains it instead of selling it.
    engine::Element& lock = Fill(*button, "MultiHintLock");
    Picture(lock, "letter button", {0.05f, 0.05f, 0.15f, 0.7f}).SetPreserveAspect(false);
    Picture(Child(lock, "Lock", {0.5f, 0.5f}, {0, 0}, {90, 90}), "UI/lock");
    lock.AddComponent<engine::Button>().onClick.AddListener([&demo] { demo.open_popUp(); });
    // Nothing here lifts the cover; the game gets the pointer so that it can.
    parts.game.multiHint_Trasparent = &lock;
    // No price is shown while the button is locked; the check allows for a game without a cost
    // label.
    if (parts.game.multiHint_Cost_obj) parts.game.multiHint_Cost_obj->SetActive(false);
}

// ---- Category and milestone popups ----

void AssembleCategoryPopup(Parts& parts) {
    engine::Element* panel = nullptr;
    engine::Element& popup = PopupLayer(*parts.frame.popupLayer, "Popup_category_finish", {880, 900}, panel);
    // The component sits on the popup itself, so thisgObj is its own element and it is active only
    // while the popup is.
    auto& reward = popup.AddComponent<CategoryFinish_Reward>();
    reward.thisgObj = &popup;
    Picture(Child(*panel, "Chest", {0.5f, 1}, {0, -200}, {260, 220}), "UI/chest open");
    reward.first_Text = &PanelText(*panel, "first_Text", {0, 40}, {780, 160},
                                   "You've completed a category, congratulations!", 50);
    engine::Element& line = Child(*panel, "RewardLine", {0.5f, 0.5f}, {0, -90}, {600, 90});
    // The amount is read from the component at build time; a later change of reward shows only if
    // the label is written again.
    reward.second_Text = &Label(Child(line, "second_Text", {0.5f, 0.5f}, {-40, 0}, {480, 90}),
                                "Reward: +" + std::to_string(reward.reward), 56, kInk);
    Picture(Child(line, "Coin", {1, 0.5f}, {-40, 0}, {80, 80}), "UI/coin");
    reward.third_Text = &Caption(WideButton(*panel, "CollectButton", "UI/button green", {0.5f, 0}, {0, 130},
                                            {520, 170}, [&reward] { reward.close(); }),
                                 "Collect!", 62);
    parts.game.completedCategory_gObj = &popup;
}

void AssembleMilestonePopup(Parts& parts) {
    engine::Element* panel = nullptr;
    engine::Element& popup = PopupLayer(*parts.frame.popupLayer, "Popup_passed_users", {880, 960}, panel);
    auto& passed = popup.AddComponent<YouPassedUsers>();
    passed.thisgObj = &popup;
    Picture(Child(*panel, "Medal", {0.5f, 1}, {0, -170}, {180, 180}), "UI/medal");
    passed.countText = &PanelText(*panel, "countText", {0, 150}, {700, 130}, "15.638", 110);
    passed.second_Text = &PanelText(*panel, "second_Text", {0, 30}, {780, 100}, "Users you've passed!", 54);
    engine::Element& line = Child(*panel, "RewardLine", {0.5f, 0.5f}, {0, -100}, {600, 90});
    // The text is made from reward_Coin, so the amount has one source and is not repeated as a
    // number here.
    passed.reward_Text = &Label(Child(line, "reward_Text", {0.5f, 0.5f}, {-40, 0}, {480, 90}),
                                "Reward : +" + std::to_string(passed.reward_Coin), 56, kInk);
    Picture(Child(line, "Coin", {1, 0.5f}, {-40, 0}, {80, 80}), "UI/coin");
    passed.okText = &Caption(WideButton(*panel, "CollectButton", "UI/button green", {0.5f, 0}, {0, 130},
                                        {520, 170}, [&passed] { passed.collect(); }),
                             "Collect!", 62);
    parts.game.passedLevel_PopUp = &popup;
}

// ---- Main screen: the quick coin video and the bird ----

void AssembleQuickVideo(Parts& parts) {
    // The frame's language controller and coinsVideoButton must both be set before this runs, as
    // both are used below.
    engine::Element& mainScreen = *parts.frame.mainScreen;
    engine::Element* panel = nullptr;
    engine::Element& popup = PopupLayer(*parts.frame.popupLayer, "Popup_quick_video", {860, 860}, panel);
    auto& quick = popup.AddComponent<QuickVideo>();
    quick.thisObj = &popup;
    // Looks the controller up at each call, since the screen may have changed in between. With no
    // controller the answer is false, the same as on the main screen.
    quick.awayFromMainScreen = [] {
        const ScreenController* screens = ScreenController::Instance();
        return screens && screens->CurrentScreenId() != ScreenController::MainScreenId;
    };
    Picture(Child(*panel, "Coin", {0.5f, 1}, {0, -190}, {220, 220}), "UI/coin");
    PanelText(*panel, "Message", {0, 30}, {760, 130}, "Watch a video for free coins!", 52);
    engine::Text& amount = PanelText(*panel, "Amount", {0, -90}, {400, 100}, "+50", 72);
    parts.frame.language->Quick_Video_Text1 = &amount;
    engine::Button& watch = WideButton(*panel, "WatchVideoButton", "UI/button orange", {0.5f, 0}, {0, 140},
                                       {520, 170}, [&quick] { quick.watchAVideo(); });
    OfferVideo(watch.element(), {&Caption(watch, "WATCH", 62).element()});
    PictureButton(*panel, "CloseButton", "UI/close", {1, 1}, {-40, -40}, {130, 130}, [&quick] { quick.exit(); });

    // The opening button is a child of the main screen, so it comes and goes with that screen,
    // while its popup sits on the popup layer.
    engine::Button& open = PictureButton(mainScreen, "QuickVideoButton", "UI/box green", {1, 0}, {-140, 150},
                                         {170, 170}, [&quick] { quick.open(); });
    Picture(Child(open.element(), "Coin", {0.5f, 0}, {0, 20}, {70, 70}), "UI/coin");
    // The not-enough-coins popup offers the same video for coins.
    Bind(*parts.frame.coinsVideoButton, [&quick] { quick.watchAVideo(); });
}

void AssembleBird(Parts& parts) {
    engine::Element& mainScreen = *parts.frame.mainScreen;
    engine::Element& bird = Child(mainScreen, "Bird", {0.5f, 0.5f}, {760, 520}, {256, 240});
    engine::Image& image = Picture(bird, "Kuslar/blue1");
    image.SetPreserveAspect(false);
    // The bird crosses the main screen, and a tap on it must still reach a button beneath.
    image.SetRaycastTarget(false);
    bird.SetLocalScale(0.6f);
    auto& animation = bird.AddComponent<BirdAnimation>();
    animation.birdObj = &image;
    animation.firstDelay = 2;
    // In from the right facing left, out past the left edge, back facing right.
    animation.rotateList = {0, 0, 0, 0, 180, 0};
    // Like the rotations above, this is two x, y, z triples, one for each leg. The second, 760,
    // 520, 0, is the place where the bird was created, so the flight ends where it began.
    animation.positionList = {-760, 560, 0, 760, 520, 0};
}

// ---- Rating prompt and privacy notice ----

void AssembleRateUs(Parts& parts) {
    // Built without PopupLayer, since one dimmed layer here holds two pages that take turns, where
    // PopupLayer gives a single panel.
    engine::Element& prompt = Fill(*parts.frame.popupLayer, "Popup_rate_us");
    Tint(Fill(prompt, "Dim"), kDim);
    prompt.SetActive(false);
    auto& rate = prompt.AddComponent<RateUs>();
    rate.rateUs_Obj = &prompt;

    engine::Element& first = Child(prompt, "StarPage", {0.5f, 0.5f}, {0, 0}, {900, 900});
    Picture(first, "UI/panel").SetPreserveAspect(false);
    PanelText(first, "Title", {0, 300}, {780, 110}, "Do you like the game?", 60);
    PanelText(first, "Message", {0, 180}, {780, 110}, "Rate us!", 50);
    // These are the addresses of the component's pointers, so the loop can fill star1 to star5 by
    // index.
    engine::Image** stars[] = {&rate.star1, &rate.star2, &rate.star3, &rate.star4, &rate.star5};
    for (int i = 0; i < 5; ++i) {
        // The centres are at -300, -150, 0, 150 and 300, and a width of 140 leaves gaps of 10. The
        // index is captured by value because the loop variable is gone by the time a star is
        // pressed.
        engine::Button& star = PictureButton(first, "Star" + std::to_string(i + 1), "Stars/empty star", {0.5f, 0.5f},
                                             {(i - 2) * 150.0f, 20}, {140, 140}, [&rate, i] {
                                                 // The component has a separate method for each star,
                                                 // so the index has to pick one: the second star has
                                                 // i = 1 and calls click_2, and 4 falls to the
                                                 // default.
                                                 switch (i) {
                                                     case 0: rate.click_1(); break;
                                                     case 1: rate.click_2(); break;
                                                     case 2: rate.click_3(); break;
                                                     case 3: rate.click_4(); break;
                                                     default: rate.click_5(); break;
                                                 }
                                             });
        *stars[i] = star.element().GetComponent<engine::Image>();
    }
    engine::Button& rateButton = WideButton(first, "RateButton", "UI/button green", {0.5f, 0}, {0, 250}, {520, 160},
                                            [&rate] { rate.rate(); });
    Caption(rateButton, "RATE", 60);
    rate.rateUs_Button = &rateButton;
    Caption(WideButton(first, "LaterButton", "UI/button grey", {0.5f, 0}, {0, 90}, {400, 130},
                       [&rate] { rate.later(); }),
            "LATER", 46);
    rate.first_PopUp = &first;

    engine::Element& feedback = Child(prompt, "FeedbackPage", {0.5f, 0.5f}, {0, 0}, {900, 800});
    Picture(feedback, "UI/panel").SetPreserveAspect(false);
    PanelText(feedback, "Message", {0, 160}, {780, 220}, "Thank you! Tell us what we can do better.", 52);
    Caption(WideButton(feedback, "SendFeedbackButton", "UI/button green", {0.5f, 0}, {0, 240}, {560, 160},
                       [&rate] { rate.send_Feedback(); }),
            "SEND FEEDBACK", 50);
    Caption(WideButton(feedback, "LaterButton", "UI/button grey", {0.5f, 0}, {0, 90}, {400, 130},
                       [&rate] { rate.later(); }),
            "LATER", 46);
    // Only the star page is active at first; both pages are centred on the same spot and would
    // overlap.
    feedback.SetActive(false);
    rate.feedBack_PopUp = &feedback;
    parts.game.rateUs_PopUp = &prompt;
}

void AssemblePrivacyNotice(Parts& parts) {
    engine::Element& notice = Fill(*parts.frame.canvas, "PrivacyNotice");
    Tint(Fill(notice, "Dim"), kDim);
    engine::Element& panel = Child(notice, "bg_gObj", {0.5f, 0.5f}, {0, 0}, {900, 1000});
    Picture(panel, "UI/panel").SetPreserveAspect(false);
    // Only the panel is hidden. The notice element stays active so that its RequirementScript can
    // run and reach the panel through bg_gObj.
    panel.SetActive(false);
    auto& requirement = notice.AddComponent<RequirementScript>();
    requirement.bg_gObj = &panel;
    PanelText(panel, "Title", {0, 360}, {780, 110}, "PRIVACY", 64);
    PanelText(panel, "Message", {0, 120}, {780, 340},
              "We keep your progress on this device and use an anonymous identifier for the game's online "
              "features. Please read our privacy policy.",
              42);
    Caption(WideButton(panel, "PrivacyPolicyButton", "UI/button blue", {0.5f, 0}, {0, 290}, {560, 140},
                       [&requirement] { requirement.Privacy_Policy(); }),
            "PRIVACY POLICY", 46);
    Caption(WideButton(panel, "ConfirmButton", "UI/button green", {0.5f, 0}, {0, 110}, {560, 160},
                       [&requirement] { requirement.confirm(); }),
            "OK", 62);
}

}  // namespace

// The frame's screens, canvas, popup layer, controllers, language controller and coin video button
// must already be set; the multi-hint button alone may be absent. The game's multiHint_Cost_obj
// must also be set beforehand, or the price is not hidden.
void AssembleRewards(const GameSceneFrame& frame, GameController& game) {
    Parts parts{frame, game};
    AssembleFreeHintVideo(parts);
    AssembleRibbon(parts);
    AssembleMultiHint(parts);
    AssembleCategoryPopup(parts);
    AssembleMilestonePopup(parts);
    AssembleQuickVideo(parts);
    AssembleBird(parts);
    AssembleRateUs(parts);
    AssemblePrivacyNotice(parts);
}

}  // namespace Lexilink
