/*
 * Drives a popup through its controller and checks the fades, the callbacks and the objects that
 * closing brings back. A recording popup, registered under one id, counts its showings, while the
 * tests step frames to let fades finish or to interrupt them. The showing flag drops as soon as
 * Hide is called, but the element stays active until the fade-out ends, and several tests rest on
 * that gap.
 */
#include "ui/Popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "tests/ui/UiFixture.h"
#include "ui/PopupController.h"

namespace Lexilink {
namespace {

// Remembers what it was shown with.
class RecordingPopup : public engine::ComponentBase<RecordingPopup, Popup> {
public:
    // The count separates a real new showing from a Show call that merely reached an open popup.
    void OnShowing(const std::optional<PopupData>& inData) override {
        ++showings;
        hadData = inData.has_value();
    }
    int showings = 0;
    bool hadData = false;
};

class PopupTest : public testing::UiFixture {
protected:
    void SetUp() override {
        Build([this](engine::Element& root) {
            coinFrame = &root.CreateChild("coinFrame");
            engine::Element& element = root.CreateChild("popup");
            popup = &element.AddComponent<RecordingPopup>();
            popup->fadeAnimationDuration = 0.2f;
            popup->coinFrame = coinFrame;
            // Starts inactive, so the first Show has to activate it.
            element.SetActive(false);
            controller = &root.AddComponent<PopupController>();
            controller->popupInfos.push_back({"not_enough_coins", popup});
        });
        Frames(1);
    }

    // The effective alpha is what the popup is drawn with, so the fade is measured by its result.
    float GroupAlpha() { return engine::CanvasGroup::EffectiveAlpha(popup->element()); }

    RecordingPopup* popup = nullptr;
    PopupController* controller = nullptr;
    engine::Element* coinFrame = nullptr;
    std::vector<std::string> closes;
};

TEST_F(PopupTest, ShowFadesInAndHideFadesOutThenDeactivates) {
    controller->Show("not_enough_coins");
    EXPECT_TRUE(popup->element().activeSelf());
    EXPECT_TRUE(popup->isShowing);
    EXPECT_EQ(popup->showings, 1);
    EXPECT_FALSE(popup->hadData);
    // Twenty frames outlast the fade of 0.2 seconds.
    Frames(20);
    EXPECT_FLOAT_EQ(GroupAlpha(), 1.0f);
    popup->Hide(false, std::nullopt);
    EXPECT_FALSE(popup->isShowing);
    EXPECT_TRUE(popup->element().activeSelf()) << "still fading out";
    Frames(20);
    EXPECT_FALSE(popup->element().activeSelf());
}

TEST_F(PopupTest, ASecondShowKeepsOneShowingButTheSecondCallbackWins) {
    controller->Show("not_enough_coins", {}, [this](bool, const std::optional<PopupData>&) { closes.push_back("first"); });
    // The popup is already showing, so OnShowing does not run again, yet the new callback replaces
    // the first, which is then never called.
    controller->Show("not_enough_coins", {std::any(3)},
                     [this](bool cancelled, const std::optional<PopupData>& out) {
                         // Joins the flag and the payload into one string, so a single comparison
                         // covers both: not cancelled with "play_next" gives
                         // "second:done:play_next".
                         closes.push_back(std::string("second:") + (cancelled ? "cancelled" : "done") +
                                          (out ? ":" + std::any_cast<std::string>((*out)[0]) : ""));
                     });
    EXPECT_EQ(popup->showings, 1);
    popup->Hide(false, PopupData{std::any(std::string("play_next"))});
    EXPECT_EQ(closes, std::vector<std::string>{"second:done:play_next"});
}

TEST_F(PopupTest, HideOfAHiddenPopupCallsNothing) {
    // Set directly, without a Show, so a callback is present that Hide could wrongly call.
    popup->callback = [this](bool, const std::optional<PopupData>&) { closes.push_back("called"); };
    popup->Hide(true);
    EXPECT_TRUE(closes.empty());
    controller->Show("not_enough_coins", {}, [this](bool, const std::optional<PopupData>&) { closes.push_back("x"); });
    popup->Hide(true);
    // The first Hide has already ended the showing, so this one must not report a second close.
    popup->Hide(true);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(PopupTest, ShowingDuringTheFadeOutFadesBackInAndStaysActive) {
    controller->Show("not_enough_coins");
    Frames(20);
    popup->Hide(true);
    // Too few frames for the fade-out to end: the popup is no longer showing but its element is
    // still active.
    Frames(4);
    controller->Show("not_enough_coins");
    EXPECT_EQ(popup->showings, 2);
    // Long enough for the interrupted fade-out to have ended too, so a deactivation left over from
    // it would be noticed.
    Frames(30);
    EXPECT_TRUE(popup->element().activeSelf());
    EXPECT_FLOAT_EQ(GroupAlpha(), 1.0f);
}

TEST_F(PopupTest, CloseButtonsReactivateTheCoinFrame) {
    coinFrame->SetActive(false);
    controller->Show("not_enough_coins");
    popup->Hide(true);
    EXPECT_TRUE(coinFrame->activeSelf());
    engine::Element& quick = popup->element().parent()->CreateChild("quickVideo");
    quick.SetActive(false);
    popup->quickVideo_PopUp = &quick;
    coinFrame->SetActive(false);
    controller->Show("not_enough_coins");
    // Hide_ brings back the quick video popup as well as the coin frame.
    popup->Hide_(true);
    EXPECT_TRUE(quick.activeSelf());
    EXPECT_TRUE(coinFrame->activeSelf());
}

TEST_F(PopupTest, UnknownIdLogsAnErrorForEveryShow) {
    engine::LogCapture log;
    // The three calls go through the forms with one, two and three arguments, and each must log
    // its own error.
    controller->Show("shop");
    controller->Show("shop", PopupData{});
    controller->Show("shop", PopupData{}, nullptr);
    size_t errors = 0;
    for (const auto& entry : log.entries())
        if (entry.level == engine::LogLevel::Error && entry.message == "[PopupController] Popup with id shop does not exist")
            ++errors;
    EXPECT_EQ(errors, 3u);
    EXPECT_FALSE(popup->element().activeSelf());
}

}  // namespace
}  // namespace Lexilink
