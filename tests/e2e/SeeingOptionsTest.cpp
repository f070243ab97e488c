// The seeing options through the built game on the shipped content: large letters, high
// contrast and reduced motion switched on in the settings, shown at once without a restart,
// stored, kept by the next start, and the first ten English levels played with all three on.
#include <gtest/gtest.h>

#include <string>

#include "DriverSession.h"

namespace e2e {
namespace {

Json TapName(const std::string& name) { return Json{{"cmd", "tap"}, {"name", name}}; }

// How many shown elements carry that name.
int Shown(const Json& elements, const std::string& name) {
    int count = 0;
    for (const Json& e : elements["elements"]) count += e["name"] == name ? 1 : 0;
    return count;
}

class SeeingOptions : public CleanSessionTest {
protected:
    SeeingOptions() : CleanSessionTest("seeing") {}
};

TEST_F(SeeingOptions, SwitchedOnLiveTheyCarryTheFirstTenEnglishLevelsAndTheNextStart) {
    std::vector<Json> commands = ChooseEnglish();
    commands.push_back(TapName("PlayButton"));
    commands.push_back(Advance(1));
    const size_t before = commands.size();
    commands.push_back(Cmd("elements"));
    commands.push_back(TapName("BackButton"));
    commands.push_back(Advance(1));
    for (const char* button : {"SettingsButton", "LetterSizeLarge", "HighContrastOff", "ReducedMotionOff"}) {
        commands.push_back(TapName(button));
        commands.push_back(Advance(0.5));
    }
    const size_t stored = commands.size();
    commands.push_back(Cmd("prefs"));
    commands.push_back(TapName("CloseButton"));
    commands.push_back(Advance(1));
    commands.push_back(TapName("PlayButton"));
    commands.push_back(Advance(1));
    const size_t after = commands.size();
    commands.push_back(Cmd("elements"));
    const size_t played = commands.size();
    commands.push_back(Json{{"cmd", "autoplay"}, {"levels", 10}});
    const Session s = Run(commands);
    ASSERT_EQ(s.answers.size(), commands.size());

    EXPECT_EQ(Shown(s.answers[before], "HighContrastPanel"), 0);
    EXPECT_EQ(Shown(s.answers[before], "HighContrastOutline"), 0);
    const Json& prefs = s.answers[stored]["prefs"];
    EXPECT_EQ(prefs["letterSize_Pref"], 1) << prefs.dump();
    EXPECT_EQ(prefs["highContrast_Pref"], 1) << prefs.dump();
    EXPECT_EQ(prefs["reducedMotion_Pref"], 1) << prefs.dump();
    // The panels behind the board and the wheel, and the rims of the game screen's buttons.
    EXPECT_EQ(Shown(s.answers[after], "HighContrastPanel"), 2) << s.answers[after].dump();
    EXPECT_GE(Shown(s.answers[after], "HighContrastOutline"), 4);

    const Json& autoplay = s.answers[played];
    ASSERT_TRUE(autoplay["ok"].get<bool>()) << autoplay.dump();
    EXPECT_EQ(autoplay["played"], 10) << autoplay.dump();
    for (const Json& level : autoplay["levels"]) EXPECT_TRUE(level["record"]["completed"].get<bool>()) << level["id"];
    EXPECT_TRUE(autoplay["errors"].empty()) << autoplay["errors"].dump();

    // The next start opens in the stored options; switching high contrast off takes its parts away.
    const Session next = Run({Advance(12), TapName("PlayButton"), Advance(1), Cmd("elements"), TapName("BackButton"),
                              Advance(1), TapName("SettingsButton"), Advance(0.5), TapName("HighContrastOn"),
                              Advance(0.5), TapName("CloseButton"), Advance(1), TapName("PlayButton"), Advance(1),
                              Cmd("elements"), Cmd("prefs")});
    ASSERT_EQ(next.answers.size(), 16u);
    EXPECT_EQ(Shown(next.answers[3], "HighContrastPanel"), 2) << next.answers[3].dump();
    EXPECT_EQ(Shown(next.answers[14], "HighContrastPanel"), 0);
    EXPECT_EQ(next.answers[15]["prefs"]["highContrast_Pref"], 0);
    EXPECT_EQ(next.answers[15]["prefs"]["letterSize_Pref"], 1);
}

}  // namespace
}  // namespace e2e
