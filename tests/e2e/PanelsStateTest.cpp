// The driver's state names every popup and panel showing, whichever part of the game opened it:
// the first start's privacy notice and daily bonus and the settings popup; and the link buttons
// of a build without addresses show disabled.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/DriverSession.h"

namespace {

using namespace e2e;

bool Lists(const Json& state, const char* id) {
    const Json& popups = state["popups"];
    return std::find(popups.begin(), popups.end(), Json(id)) != popups.end();
}

class PanelsState : public ::testing::Test {
protected:
    void SetUp() override { root = ScratchDirectory("panels"); }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(PanelsState, EveryPopupAndPanelShowingIsListedAndNoneOnceClosed) {
    std::vector<Json> script = {Advance(12), Json{{"cmd", "tap"}, {"name", "Language_EN"}}, Tap("OkButton"),
                                Advance(3), Cmd("state")};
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
    ASSERT_EQ(session.answers.size(), script.size()) << session.log;
    const auto& a = session.answers;
    EXPECT_TRUE(Lists(a[notice], "PrivacyNotice")) << a[notice]["popups"].dump();
    EXPECT_FALSE(Lists(a[bonus], "PrivacyNotice")) << a[bonus]["popups"].dump();
    EXPECT_TRUE(Lists(a[bonus], "DailyBonus")) << a[bonus]["popups"].dump();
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
    const size_t settings = script.size() - 5;
    const size_t opened = script.size() - 2;

    const Session session = RunSession(root / "data", script);
    ASSERT_EQ(session.answers.size(), script.size()) << session.log;
    const auto& a = session.answers;
    auto find = [&](size_t answer, const char* name) -> const Json* {
        for (const Json& e : a[answer]["elements"])
            if (e["name"] == name) return &e;
        return nullptr;
    };
    EXPECT_EQ(find(main, "InviteButton"), nullptr) << "no store page to invite to";
    ASSERT_NE(find(main, "PlayButton"), nullptr);
    for (const char* row : {"Follow", "Report", "RateUs"}) {
        const Json* e = find(settings, row);
        ASSERT_NE(e, nullptr) << row;
        EXPECT_FALSE((*e)["interactable"].get<bool>()) << row;
    }
    const Json* privacy = find(settings, "PrivacyPolicy");
    ASSERT_NE(privacy, nullptr);
    EXPECT_TRUE((*privacy)["interactable"].get<bool>());
    EXPECT_EQ(a[opened]["urls"], Json::array());
}

}  // namespace
