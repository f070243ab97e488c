// Tap-by-tap spelling through the built game on the shipped content: the settings switch, whole
// levels tapped, and taps, drags, the strip and taps elsewhere meeting on one wheel.
#include <gtest/gtest.h>

#include "DriverSession.h"

namespace e2e {
namespace {

Json TapName(const std::string& name) { return Json{{"cmd", "tap"}, {"name", name}}; }
Json TapLetter(const std::string& letter) { return TapName("wheel_letter_" + letter); }
Json Spell(const std::string& word, const std::string& input) {
    return Json{{"cmd", "spell"}, {"word", word}, {"input", input}};
}

// Opens the settings from the main screen and sets the switch.
std::vector<Json> SwitchTapSpelling(bool on) {
    // The button's name tells the state it stands in now, so switching on means tapping
    // "TapSpellingOff". The prefs command sits at index 4 of the list, and the first test reads
    // its answer at that offset; a step put in before it moves the offset.
    return {TapName("SettingsButton"), Advance(1), TapName(on ? "TapSpellingOff" : "TapSpellingOn"), Advance(0.2),
            Cmd("prefs"), TapName("CloseButton"), Advance(1)};
}

class TapSpelling : public CleanSessionTest {
protected:
    TapSpelling() : CleanSessionTest("taps") {}
};

TEST_F(TapSpelling, OffByDefaultThenTheSwitchLetsTheFirstTenEnglishLevelsBePlayedByTapsAlone) {
    const std::vector<std::string> first = LevelWords("en", 1);
    ASSERT_FALSE(first.empty());
    std::vector<Json> commands = ChooseEnglish();
    commands.push_back(Cmd("prefs"));
    commands.push_back(TapName("PlayButton"));
    commands.push_back(Advance(1));
    // Answers line up with commands by index. Three commands were pushed since the preferences
    // were asked for (prefs, the play button, the advance), which is why their answer is read at
    // offTry - 3.
    const size_t offTry = commands.size();
    commands.push_back(Spell(first[0], "taps"));  // each tap alone is a one-letter word
    commands.push_back(Cmd("state"));
    commands.push_back(TapName("BackButton"));
    commands.push_back(Advance(1));
    const size_t switched = commands.size();
    for (const Json& c : SwitchTapSpelling(true)) commands.push_back(c);
    // Has to stay the last command, because its answer is taken with answers.back().
    commands.push_back(Json{{"cmd", "autoplay"}, {"levels", 10}, {"input", "taps"}});
    const Session s = Run(commands);
    ASSERT_EQ(s.answers.size(), commands.size());
    // Before the switch is touched the key is absent altogether, not stored as 0.
    EXPECT_FALSE(s.answers[offTry - 3]["prefs"].contains("tapSpelling_Pref"));
    EXPECT_FALSE(s.answers[offTry]["ok"].get<bool>()) << s.answers[offTry].dump();
    for (const Json& w : s.answers[offTry + 1]["level"]["words"]) EXPECT_FALSE(w["found"].get<bool>());
    EXPECT_EQ(s.answers[switched + 4]["prefs"]["tapSpelling_Pref"], 1);
    const Json& played = s.answers.back();
    ASSERT_TRUE(played["ok"].get<bool>()) << played.dump();
    EXPECT_EQ(played["played"], 10) << played.dump();
    for (const Json& level : played["levels"]) EXPECT_TRUE(level["record"]["completed"].get<bool>()) << level["id"];
}

TEST_F(TapSpelling, TheStripSubmitsATapElsewhereCancelsAndADragSpellsOnlyItsOwnWord) {
    const std::vector<std::string> words = LevelWords("en", 3);
    ASSERT_GE(words.size(), 3u);
    // Cuts out one byte, which is a whole letter only in ASCII words, as the English ones here
    // are.
    auto letter = [](const std::string& w, size_t i) { return w.substr(i, 1); };
    std::vector<Json> commands = ChooseEnglish();
    for (const Json& c : SwitchTapSpelling(true)) commands.push_back(c);
    // Two levels are played so that the third, whose words were read above, is the one left open
    // for the taps that follow.
    commands.push_back(Json{{"cmd", "autoplay"}, {"levels", 2}, {"input", "taps"}});
    commands.push_back(Advance(2));
    const size_t start = commands.size();
    // From start on, the answers are two taps at 0 and 1, the strip with two letters at 2, the tap
    // on the board at 3 and the emptied strip at 4.
    for (const Json& c : {TapLetter(letter(words[0], 0)), TapLetter(letter(words[0], 1)), Cmd("state"),
                          TapName("BoardArea"), Cmd("state")})  // off the wheel: cancelled
        commands.push_back(c);
    for (size_t i = 0; i < words[0].size(); ++i) commands.push_back(TapLetter(letter(words[0], i)));
    const size_t submitted = commands.size();
    // Counted from submitted: the strip's tap is 0, the state after it 1, the lone tap 2, the drag
    // 3 and the last state 4. The lone tap takes the third letter, so the second word needs at
    // least three.
    for (const Json& c : {TapName("SelectedLettersArea"), Cmd("state"),  // the strip submits
                          TapLetter(letter(words[1], 2)),                // a tap, then a drag
                          Spell(words[1], "drag"), Cmd("state")})
        commands.push_back(c);
    const Session s = Run(commands);
    ASSERT_EQ(s.answers.size(), commands.size());
    const Json* at = &s.answers[start];
    for (size_t i = 0; i < commands.size() - start; ++i) EXPECT_TRUE(at[i]["ok"].get<bool>()) << commands[start + i].dump() << at[i].dump();
    EXPECT_EQ(at[2]["strip"], words[0].substr(0, 2));
    EXPECT_EQ(at[4]["strip"], "");
    // Also gives false for a word the level does not list; the later check that the same word is
    // found rules that out.
    auto found = [](const Json& state, const std::string& word) {
        for (const Json& w : state["level"]["words"])
            if (w["word"] == word) return w["found"].get<bool>();
        return false;
    };
    EXPECT_FALSE(found(at[4], words[0]));
    const Json* after = &s.answers[submitted];
    EXPECT_TRUE(found(after[1], words[0]));
    EXPECT_EQ(after[1]["strip"], "");
    // A letter left over from the tap before the drag would have made a different word, so this
    // ending shows that it was dropped.
    EXPECT_EQ(after[3]["ending"], "correct");
    EXPECT_TRUE(found(after[4], words[1]));
}

}  // namespace
}  // namespace e2e
