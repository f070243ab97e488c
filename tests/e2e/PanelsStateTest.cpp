// The driver's state names every popup and panel showing, whichever part of the game opened it:
// the first start's privacy notice and daily bonus and the settings popup; and the link buttons
// of a build without addresses show disabled.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/DriverSession.h"

namespace {

using namespace e2e;

// Compares whole JSON values, so the id must match exactly, case included. The state must carry a
// "popups" key, because the const operator[] used here cannot add a missing one. A popup listed
// twice also passes, so tests that care about duplicates compare the whole array instead.
bool Lists(const Json& state, const char* id) {
    const Json& popups = state["popups"];
    return std::find(popups.begin(), popups.end(), Json(id)) != popups.end();
}

class PanelsState : public ::testing::Test {
protected:
    // Each test keeps the game's data under its own root, and TearDown deletes it even after a
    // failed ASSERT, so no saved choice or collected bonus carries over and the scripts can count
    // on a first start.
    void SetUp() override { root = ScratchDirectory("panels"); }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(PanelsState, EveryPopupAndPanelShowingIsListedAndNoneOnceClosed) {
    std::vector<Json> script = {Advance(12), Json{{"cmd", "tap"}, {"name", "Language_EN"}}, Tap("OkButton"),
                                Advance(3), Cmd("state")};
    // The driver gives one answer per command, so a command's index in the script is also its
    // answer's index. Each index is taken right after its "state" is appended: here five commands
    // make it 4, and the next three make bonus 7.
    const size_t notice = script.size() - 1;
    script.insert(script.end(), {Tap("ConfirmButton"), Advance(0.5), Cmd("state")});
    const size_t bonus = script.size() - 1;
    script.insert(script.end(), {Tap("DailyBonusBox2"), Advance(6), Tap("DailyBonusCollectButton"), Advance(3),
                                 Cmd("state")});
    const size_t clear = script.size() - 1;
    script.insert(script.end(), {Tap("SettingsButton"), Advance(0.5), Cmd("state")});
    const size_t settings = script.size() - 1;
    script.push_back(Cmd("quit"));

    const Session session = RunSession(root / "data", script);
    // This has to be an ASSERT: with fewer answers than commands, the saved indices below would
    // read past the end of the vector.
    ASSERT_EQ(session.answers.size(), script.size()) << session.log;
    const auto& a = session.answers;
    EXPECT_TRUE(Lists(a[notice], "PrivacyNotice")) << a[notice]["popups"].dump();
    EXPECT_FALSE(Lists(a[bonus], "PrivacyNotice")) << a[bonus]["popups"].dump();
    EXPECT_TRUE(Lists(a[bonus], "DailyBonus")) << a[bonus]["popups"].dump();
    // An empty JSON array does not equal null, so the state must hold a real, empty list here.
    EXPECT_EQ(a[clear]["popups"], Json::array()) << "nothing is left showing once both are closed";
    EXPECT_EQ(a[settings]["popups"], Json::array({"settings"})) << "a popup of the controller is listed once";
}

}  // namespace

namespace {

// With no addresses in the shipped links file, the settings rows that would open one show
// disabled and the invite button, whose message carries the store page, is not offered.
TEST_F(PanelsState, LinkButtonsWithoutAnAddressAreDisabledAndTheInviteButtonHidden) {
    std::vector<Json> script = FirstStart("EN");
    script.push_back(Cmd("elements"));
    const size_t main = script.size() - 1;
    script.insert(script.end(), {Tap("SettingsButton"), Advance(0.5), Cmd("elements"), Tap("Follow"), Advance(0.2),
                                 Cmd("opened_urls"), Cmd("quit")});
    // Counted back from the end, as four commands follow this "elements": the tap on Follow, the
    // wait, "opened_urls" and "quit". Adding a command to this block shifts both this index and
    // the next.
    const size_t settings = script.size() - 5;
    const size_t opened = script.size() - 2;

    const Session session = RunSession(root / "data", script);
    ASSERT_EQ(session.answers.size(), script.size()) << session.log;
    const auto& a = session.answers;
    // Returns a pointer into the session's answers, valid while session lives, or nullptr when no
    // element has that name.
    auto find = [&](size_t answer, const char* name) -> const Json* {
        for (const Json& e : a[answer]["elements"])
            if (e["name"] == name) return &e;
        return nullptr;
    };
    EXPECT_EQ(find(main, "InviteButton"), nullptr) << "no store page to invite to";
    // Shows that the element list really came from the main screen; an empty list would also
    // satisfy the missing invite button above.
    ASSERT_NE(find(main, "PlayButton"), nullptr);
    for (const char* row : {"Follow", "Report", "RateUs"}) {
        const Json* e = find(settings, row);
        ASSERT_NE(e, nullptr) << row;
        // These rows must be present but disabled, unlike the invite button, which must be absent
        // altogether.
        EXPECT_FALSE((*e)["interactable"].get<bool>()) << row;
    }
    const Json* privacy = find(settings, "PrivacyPolicy");
    ASSERT_NE(privacy, nullptr);
    EXPECT_TRUE((*privacy)["interactable"].get<bool>());
    // Follow was tapped while disabled, so an empty list shows that the tap had no effect on
    // links.
    EXPECT_EQ(a[opened]["urls"], Json::array());
}

}  // namespace

namespace {

// Gives the first element with that name, or nullptr. The pointer refers into the answer passed
// in, so that answer must outlive it; a temporary would leave it dangling.
const Json* Element(const Json& answer, const char* name) {
    for (const Json& e : answer["elements"])
        if (e["name"] == name) return &e;
    return nullptr;
}

Json Pointer(const char* action, double x, double y) {
    return Json{{"cmd", "pointer"}, {"action", action}, {"x", x}, {"y", y}};
}

// With no privacy page in the links file, Privacy Policy opens the game's own notice, on the
// first-start notice and in the settings alike: listed while it shows, its text scrolls and stops
// at its end, and its buttons close it, leaving whatever it was opened from.
TEST_F(PanelsState, PrivacyPolicyWithoutAnAddressOpensTheGamesOwnScrollingNotice) {
    std::vector<Json> script = {Advance(12), Json{{"cmd", "tap"}, {"name", "Language_EN"}}, Tap("OkButton"),
                                Advance(3), Tap("PrivacyPolicyButton"), Advance(0.5), Cmd("state"), Cmd("elements")};
    // Eight commands so far put "state" at 6 and "elements" at 7, which is why the element lookups
    // below use fromNotice + 1.
    const size_t fromNotice = script.size() - 2;
    // A drag of 120 px up the text, then one far past its end.
    script.insert(script.end(), {Pointer("down", 270, 500), Pointer("move", 270, 440), Pointer("move", 270, 380),
                                 Pointer("up", 270, 380), Advance(0.1), Cmd("elements")});
    const size_t scrolled = script.size() - 1;
    // The finger travels 9700 px up, from 700 to -9000, so the text has to be stopped by its own
    // limit rather than by the end of the drag.
    script.insert(script.end(), {Pointer("down", 270, 700), Pointer("move", 270, 100), Pointer("move", 270, -9000),
                                 Pointer("up", 270, -9000), Advance(0.1), Cmd("elements")});
    const size_t atEnd = script.size() - 1;
    script.insert(script.end(), {Tap("PrivacyPolicyOkButton"), Advance(0.2), Cmd("state")});
    const size_t closedOverNotice = script.size() - 1;
    script.insert(script.end(), {Tap("ConfirmButton"), Tap("DailyBonusBox2"), Advance(6),
                                 Tap("DailyBonusCollectButton"), Advance(3), Tap("SettingsButton"), Advance(0.5),
                                 Tap("PrivacyPolicy"), Advance(0.5), Cmd("state")});
    const size_t fromSettings = script.size() - 1;
    // The notice is closed with its close button this time and with its OK button earlier, so both
    // ways out are covered.
    script.insert(script.end(), {Tap("PrivacyPolicyCloseButton"), Advance(0.2), Cmd("state"), Cmd("opened_urls"),
                                 Cmd("quit")});
    const size_t closedOverSettings = script.size() - 3;
    const size_t opened = script.size() - 2;

    const Session session = RunSession(root / "data", script);
    ASSERT_EQ(session.answers.size(), script.size()) << session.log;
    const auto& a = session.answers;
    EXPECT_TRUE(Lists(a[fromNotice], "privacy_policy")) << a[fromNotice]["popups"].dump();
    EXPECT_TRUE(Lists(a[fromNotice], "PrivacyNotice")) << "opened over the first-start notice";

    const Json* view = Element(a[fromNotice + 1], "PrivacyPolicyText");
    const Json* text = Element(a[fromNotice + 1], "PrivacyPolicyTextContent");
    ASSERT_TRUE(view && text) << a[fromNotice + 1].dump();
    const double viewTop = (*view)["y"], viewBottom = viewTop + (*view)["height"].get<double>();
    const double textTop = (*text)["y"], textHeight = (*text)["height"];
    EXPECT_NEAR(textTop, viewTop, 1) << "the notice opens at its top";
    // The two drag checks depend on this: text that fitted its window would have nowhere to
    // scroll.
    EXPECT_GT(textHeight, viewBottom - viewTop) << "the whole notice is longer than its window, so it scrolls";

    const Json* afterDrag = Element(a[scrolled], "PrivacyPolicyTextContent");
    ASSERT_NE(afterDrag, nullptr);
    // y grows downwards, so moving the finger from 500 to 380 must lower the text's y by 120, give
    // or take 2 px.
    EXPECT_NEAR((*afterDrag)["y"].get<double>(), textTop - 120, 2) << "the text follows the finger";
    const Json* end = Element(a[atEnd], "PrivacyPolicyTextContent");
    ASSERT_NE(end, nullptr);
    // At the end of the scroll the text's bottom edge meets the window's. For example, a window
    // from 200 to 600 with text 1000 high would leave the text's y at -400.
    EXPECT_NEAR((*end)["y"].get<double>() + textHeight, viewBottom, 2) << "a long drag stops at the notice's end";

    EXPECT_FALSE(Lists(a[closedOverNotice], "privacy_policy")) << a[closedOverNotice]["popups"].dump();
    EXPECT_TRUE(Lists(a[closedOverNotice], "PrivacyNotice")) << "the first-start notice still waits for its OK";
    EXPECT_TRUE(Lists(a[fromSettings], "privacy_policy")) << a[fromSettings]["popups"].dump();
    EXPECT_TRUE(Lists(a[fromSettings], "settings"));
    // Comparing the whole array proves both that the notice is gone and that the settings popup
    // beneath it is still listed, exactly once.
    EXPECT_EQ(a[closedOverSettings]["popups"], Json::array({"settings"}));
    EXPECT_EQ(a[opened]["urls"], Json::array()) << "no address was opened";
}

}  // namespace
