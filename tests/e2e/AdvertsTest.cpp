// The shipped executable's adverts through the driver: the banner in its strip on the game
// screen, an interstitial that stays until the player closes it, every rewarded-video offer
// showing a video and paying only when it is watched to its end, the analytics written while
// online, and without adverts (the switch, or a network with nothing to show) offers that say so.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "e2e/DriverSession.h"

namespace {

using namespace e2e;

Json Clock(const char* local) { return Json{{"cmd", "clock"}, {"local", local}}; }
Json Spell(const std::string& word) { return Json{{"cmd", "spell"}, {"word", word}}; }
Json TapName(const std::string& name) { return Json{{"cmd", "tap"}, {"name", name}}; }

// The rewarded video's countdown is five seconds; this covers it.
constexpr double kFullWatch = 6;
constexpr int kLevelReward = 30, kVideoPrice = 50;

// Commands that tap a video offer, check the advert shows, and close it after `seconds`.
void WatchVideo(std::vector<Json>& script, const std::string& offer, double seconds, std::vector<size_t>& showing) {
    script.push_back(TapName(offer));
    script.push_back(Advance(0.5));
    script.push_back(Cmd("state"));
    showing.push_back(script.size() - 1);
    script.push_back(Advance(seconds));
    script.push_back(Tap("TestAd_Close"));
    // The next video loads a second after the last one closed.
    script.push_back(Advance(2));
}

// Whether an element's path ends with `suffix` ("Button/Caption").
bool HasPath(const Json& answer, const std::string& suffix) {
    for (const Json& e : answer["elements"]) {
        const std::string path = e["path"];
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

bool HasElement(const Json& answer, const std::string& name) {
    for (const Json& e : answer["elements"])
        if (e["name"] == name) return true;
    return false;
}

class Adverts : public ::testing::Test {
protected:
    void SetUp() override { root = ScratchDirectory("adverts"); }
    void TearDown() override { fs::remove_all(root); }

    // Every command answered, and answered ok.
    static void ExpectAllOk(const Session& session, const std::vector<Json>& script) {
        ASSERT_EQ(session.answers.size(), script.size()) << session.log;
        for (size_t i = 0; i < script.size(); ++i)
            EXPECT_TRUE(session.answers[i].value("ok", false)) << script[i].dump() << " → " << session.answers[i].dump();
    }
    fs::path root;
};

// Four levels played (the videos of the level-complete popup watched and closed early by turns),
// then the fifth completed by hand: its interstitial waits for the player through twenty seconds
// and takes the taps meant for the popup underneath; closed, the popup's video pays three times
// the reward only once it has run to its end.
TEST_F(Adverts, TheInterstitialStaysUntilClosedAndTheLevelVideoPaysOnlyAFullWatch) {
    const std::vector<std::string> fifth = LevelWords("en", 5);
    ASSERT_FALSE(fifth.empty());
    std::vector<Json> script = FirstStart("EN");
    script.push_back(Cmd("state"));
    const size_t onMain = script.size() - 1;
    script.push_back(Json{{"cmd", "autoplay"}, {"levels", 4}, {"hintEvery", 0}, {"extraWords", false}, {"videoEvery", 1}});
    const size_t played = script.size() - 1;
    script.push_back(Cmd("state"));
    const size_t playing = script.size() - 1;
    for (const std::string& word : fifth) script.push_back(Spell(word));
    script.push_back(Advance(1));
    script.push_back(Cmd("state"));
    const size_t justShown = script.size() - 1;
    script.push_back(Advance(20));
    script.push_back(Cmd("state"));
    const size_t stillShown = script.size() - 1;
    script.push_back(Tap("NextButton"));
    const size_t tapUnderneath = script.size() - 1;
    script.push_back(Tap("TestAd_Close"));
    script.push_back(Advance(1));
    script.push_back(Cmd("state"));
    const size_t closed = script.size() - 1;
    std::vector<size_t> videoShowing;
    WatchVideo(script, "VideoX3Button", 1, videoShowing);  // closed early
    script.push_back(Cmd("state"));
    const size_t afterEarly = script.size() - 1;
    WatchVideo(script, "VideoX3Button", kFullWatch, videoShowing);
    script.push_back(Advance(3));
    script.push_back(Cmd("state"));
    const size_t afterFull = script.size() - 1;
    script.push_back(Cmd("quit"));

    const Session session = RunSession(root / "data", script, "LEXILINK_ONLINE=1");
    ExpectAllOk(session, script);
    if (session.answers.size() != script.size()) return;
    const auto& a = session.answers;

    // The banner shows in its strip on the game screen only.
    EXPECT_EQ(a[onMain]["ads"]["banner"], false);
    EXPECT_EQ(a[playing]["ads"]["banner"], true);
    EXPECT_EQ(a[playing]["level"]["gameLevelNumber"], 5);

    // The autoplayed videos: each showed an advert; the full ones paid three rewards, the early
    // ones nothing (their level then paid its plain reward).
    int fullVideos = 0, earlyVideos = 0;
    for (const Json& level : a[played]["levels"])
        for (const Json& action : level["actions"]) {
            if (action["action"] != "video_x3") continue;
            EXPECT_TRUE(action["advertShown"].get<bool>()) << action.dump();
            if (action["watched"] == "full") {
                ++fullVideos;
                EXPECT_EQ(action["coins"], 3 * kLevelReward) << action.dump();
            } else {
                ++earlyVideos;
                EXPECT_EQ(action["coins"], 0) << action.dump();
            }
        }
    EXPECT_EQ(fullVideos, 2);
    EXPECT_EQ(earlyVideos, 2);

    // The fifth level's interstitial.
    EXPECT_EQ(a[justShown]["ads"]["showing"], "interstitial");
    EXPECT_EQ(a[stillShown]["ads"]["showing"], "interstitial") << "waits for the player";
    EXPECT_EQ(a[stillShown]["popups"], Json::array({"level_complete", "advert"}));
    EXPECT_NE(a[tapUnderneath]["target"], "NextButton") << "the advert takes the taps";
    EXPECT_EQ(a[closed]["ads"]["showing"], nullptr);
    EXPECT_EQ(a[closed]["level"]["gameLevelNumber"], 5);
    const int coins = a[closed]["coins"];

    // The popup's video: shown both times, paid only after the full watch.
    for (size_t index : videoShowing) {
        EXPECT_EQ(a[index]["ads"]["showing"], "rewarded") << a[index]["ads"].dump();
        EXPECT_EQ(a[index]["ads"]["label"].get<std::string>().rfind("Reward in ", 0), 0u) << a[index]["ads"].dump();
    }
    EXPECT_EQ(a[afterEarly]["coins"], coins);
    EXPECT_EQ(a[afterEarly]["popups"], Json::array({"level_complete"}));
    EXPECT_EQ(a[afterFull]["coins"], coins + 3 * kLevelReward);
    EXPECT_EQ(a[afterFull]["level"]["gameLevelNumber"], 6) << "the triple reward moves on";

    // Analytics while online: each level's start and completion once, the triple reward as a source.
    std::map<std::string, int> events;
    std::istringstream lines(ReadFile(root / "data" / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const Json event = Json::parse(line, nullptr, false);
        ASSERT_TRUE(event.is_object()) << line;
        if (event["event"] == "progression") ++events[event["progression"].get<std::string>()];
        if (event["event"] == "resource") ++events[event["itemId"].get<std::string>() + " " + std::to_string(event["amount"].get<int>())];
    }
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(events["Start_Level_" + std::to_string(n)], 1) << n;
        EXPECT_EQ(events["Complete_Level_" + std::to_string(n)], 1) << n;
    }
    EXPECT_EQ(events["LevelComplete_x3 90"], 3);
    EXPECT_EQ(events["Tutorial 300"], 1);
}

// The other offers, on the second day of play: the daily bonus's second box, the extra-words
// triple reward, the quick video (closed early once) and the free-hint video once its first
// cooldown has run out.
TEST_F(Adverts, EveryOtherVideoOfferShowsAVideoAndPaysItsReward) {
    std::vector<Json> first{Clock("2026-03-10T10:00:00")};
    for (const Json& c : FirstStart("EN")) first.push_back(c);
    first.push_back(Cmd("quit"));
    ExpectAllOk(RunSession(root / "data", first), first);
    {
        // A full extra-words counter, which opens its reward at the next start, with the triple
        // reward that a second day of play offers.
        const fs::path prefsFile = root / "data" / "prefs.json";
        Json prefs = Json::parse(ReadFile(prefsFile));
        prefs["Founded_Extra_Words"] = 29;
        prefs["NotFirstDay_"] = 1;
        std::ofstream(prefsFile, std::ios::trunc) << prefs.dump();
    }

    std::vector<size_t> showing;
    std::vector<Json> script{Clock("2026-03-11T10:00:00"), Advance(12), Tap("DailyBonusBox1"), Advance(6),
                             Tap("DailyBonusCollectButton"), Advance(1), Cmd("state")};
    const size_t bonusTaken = script.size() - 1;
    WatchVideo(script, "DailyBonusNewBoxButton", kFullWatch, showing);
    script.push_back(Cmd("elements"));
    const size_t secondPick = script.size() - 1;
    for (const Json& c : {Tap("DailyBonusNewBox2"), Advance(6), Tap("DailyBonusNewBoxCollectButton"), Advance(3),
                          Cmd("state")})
        script.push_back(c);
    const size_t secondTaken = script.size() - 1;
    WatchVideo(script, "VideoButton", kFullWatch, showing);  // the extra-words triple reward
    script.push_back(Cmd("state"));
    const size_t extraTaken = script.size() - 1;
    script.push_back(Tap("QuickVideoButton"));
    script.push_back(Advance(0.5));
    WatchVideo(script, "WatchVideoButton", 1, showing);
    script.push_back(Cmd("state"));
    const size_t quickEarly = script.size() - 1;
    WatchVideo(script, "WatchVideoButton", kFullWatch, showing);
    script.push_back(Cmd("state"));
    const size_t quickTaken = script.size() - 1;
    for (const Json& c : {Tap("CloseButton"), Advance(0.5), Tap("PlayButton"), Advance(301), Cmd("state")})
        script.push_back(c);
    const size_t beforeHint = script.size() - 1;
    WatchVideo(script, "VideoHintButton", kFullWatch, showing);
    script.push_back(Cmd("state"));
    const size_t hintTaken = script.size() - 1;
    script.push_back(Cmd("elements"));
    const size_t coolingDown = script.size() - 1;
    script.push_back(Cmd("quit"));

    const Session session = RunSession(root / "data", script);
    ExpectAllOk(session, script);
    if (session.answers.size() != script.size()) return;
    const auto& a = session.answers;

    for (size_t index : showing) EXPECT_EQ(a[index]["ads"]["showing"], "rewarded") << script[index - 2].dump();
    EXPECT_TRUE(HasElement(a[secondPick], "DailyBonusNewBox1")) << "the video opened the second pick";
    EXPECT_GT(a[secondTaken]["coins"].get<int>(), a[bonusTaken]["coins"].get<int>());
    EXPECT_EQ(a[extraTaken]["coins"].get<int>(), a[secondTaken]["coins"].get<int>() + 3 * kLevelReward);
    EXPECT_EQ(a[extraTaken]["extraWords"], 0);
    EXPECT_EQ(a[quickEarly]["coins"], a[extraTaken]["coins"]) << "closed early: nothing";
    EXPECT_EQ(a[quickTaken]["coins"].get<int>(), a[extraTaken]["coins"].get<int>() + kVideoPrice);

    // The free hint: one letter more on the board, and the button cools down again.
    auto hints = [](const Json& state) {
        int count = 0;
        for (const Json& word : state["level"]["words"])
            for (const Json& hinted : word["hints"]) count += hinted.get<bool>();
        return count;
    };
    EXPECT_EQ(a[beforeHint]["screen"], "game");
    EXPECT_EQ(hints(a[hintTaken]), hints(a[beforeHint]) + 1);
    EXPECT_EQ(a[hintTaken]["coins"], a[beforeHint]["coins"]) << "free";
    EXPECT_TRUE(HasElement(a[coolingDown], "VideoHintCooldown"));
}

// The chest of a finished category offers the triple reward for a video too, from the second day
// of play on.
TEST_F(Adverts, TheChestsVideoPaysTheTripleReward) {
    const std::vector<LevelPlace> order = CatalogueOrder("en");
    int last = 0;
    while (!order[static_cast<size_t>(last)].lastOfCategory) ++last;
    const std::vector<std::string> words = LevelWords("en", last + 1);
    std::vector<Json> first = FirstStart("EN");
    first.push_back(Cmd("quit"));
    ExpectAllOk(RunSession(root / "data", first), first);
    {
        const fs::path prefsFile = root / "data" / "prefs.json";
        Json prefs = Json::parse(ReadFile(prefsFile));
        prefs["NotFirstDay_"] = 1;
        std::ofstream(prefsFile, std::ios::trunc) << prefs.dump();
    }
    std::vector<Json> script{Advance(12), Json{{"cmd", "autoplay"}, {"levels", last}, {"hintEvery", 0}, {"extraWords", false}}};
    for (const std::string& w : words) script.push_back(Spell(w));
    // The popup's counting and the chest's opening, under the interstitial of every fifth level.
    script.push_back(Advance(8));
    if ((last + 1) % 5 == 0) script.push_back(Tap("TestAd_Close"));
    script.push_back(Cmd("state"));
    const size_t opened = script.size() - 1;
    script.push_back(Cmd("elements"));
    const size_t chest = script.size() - 1;
    std::vector<size_t> showing;
    WatchVideo(script, "ChestCollectX2Button", kFullWatch, showing);
    script.push_back(Advance(3));
    script.push_back(Cmd("state"));
    const size_t paid = script.size() - 1;
    script.push_back(Cmd("quit"));

    const Session session = RunSession(root / "data", script);
    ExpectAllOk(session, script);
    if (session.answers.size() != script.size()) return;
    const auto& a = session.answers;
    EXPECT_TRUE(HasElement(a[chest], "ChestCollectX2Button")) << "the chest opened";
    EXPECT_EQ(a[showing.front()]["ads"]["showing"], "rewarded");
    const int gained = a[paid]["coins"].get<int>() - a[opened]["coins"].get<int>();
    const int categoryCoins = order[static_cast<size_t>(last)].categoryCoins;
    EXPECT_TRUE(gained == 3 * kLevelReward || gained == 3 * kLevelReward + categoryCoins) << gained;
    EXPECT_EQ(a[paid]["level"]["gameLevelNumber"], last + 2);
}

// A hint without the coins for it offers the quick video's coins instead.
TEST_F(Adverts, TheNotEnoughCoinsPopupsVideoPaysTheVideoReward) {
    std::vector<Json> first = FirstStart("EN");
    first.push_back(Cmd("quit"));
    ExpectAllOk(RunSession(root / "data", first), first);
    {
        const fs::path prefsFile = root / "data" / "prefs.json";
        Json prefs = Json::parse(ReadFile(prefsFile));
        prefs["Coins"] = 20;
        std::ofstream(prefsFile, std::ios::trunc) << prefs.dump();
    }
    std::vector<Json> script{Advance(12), Tap("PlayButton"), Advance(1), Tap("HintButton"), Advance(0.5), Cmd("state")};
    const size_t asked = script.size() - 1;
    std::vector<size_t> showing;
    WatchVideo(script, "VideoButton", kFullWatch, showing);
    script.push_back(Cmd("state"));
    const size_t paid = script.size() - 1;
    script.push_back(Cmd("quit"));

    const Session session = RunSession(root / "data", script);
    ExpectAllOk(session, script);
    if (session.answers.size() != script.size()) return;
    const auto& a = session.answers;
    EXPECT_EQ(a[asked]["popups"], Json::array({"not_enough_coins"}));
    EXPECT_EQ(a[asked]["coins"], 20) << "the hint sold nothing";
    EXPECT_EQ(a[showing.front()]["ads"]["showing"], "rewarded");
    EXPECT_EQ(a[paid]["coins"], 20 + kVideoPrice);
}

// With no advert to show, a video offer says so and takes no taps: the switch that plays without
// adverts (the command line or the environment), and an advert network with nothing to give, as
// when offline.
TEST_F(Adverts, WithoutAVideoToShowTheOffersSaySoAndPayNothing) {
    struct Case {
        const char* name;
        std::string prefix;
        std::string option;
        bool adverts;  // an advertising service at all
    };
    const Case cases[] = {
        {"--no-ads", "", "--no-ads", false},
        {"LEXILINK_NO_ADS=1", "LEXILINK_NO_ADS=1", "", false},
        {"no advert to fill", "LEXILINK_ADS_NO_FILL=1", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        std::vector<Json> script = FirstStart("EN");
        script.push_back(Cmd("state"));
        const size_t start = script.size() - 1;
        for (const Json& cmd : {Tap("QuickVideoButton"), Advance(0.5), Cmd("elements"), Tap("WatchVideoButton"),
                                Advance(1), Cmd("state"), Cmd("quit")})
            script.push_back(cmd);
        const size_t offer = start + 3, tapped = start + 4, after = start + 6;
        const Session session = RunSession(root / "data", script, c.prefix, c.option);
        ExpectAllOk(session, script);
        if (session.answers.size() != script.size()) continue;
        const auto& a = session.answers;
        if (c.adverts) {
            EXPECT_EQ(a[start]["ads"]["videoReady"], false);
        } else {
            EXPECT_EQ(a[start]["ads"], nullptr);
        }
        EXPECT_TRUE(HasPath(a[offer], "WatchVideoButton/VideoUnavailable")) << "says that no video is available now";
        EXPECT_FALSE(HasPath(a[offer], "WatchVideoButton/Caption")) << "in place of its caption";
        EXPECT_EQ(a[tapped]["target"], "WatchVideoButton");
        EXPECT_EQ(a[after]["coins"], a[start]["coins"]) << "the tap changed nothing";
        EXPECT_TRUE(a[after]["ads"].is_null() || a[after]["ads"]["showing"].is_null());
    }
}

}  // namespace
