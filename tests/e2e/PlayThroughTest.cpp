// The game end to end through the driver of the real executable: a fresh data directory, English
// chosen on the language page, the first day's bonus collected, the first three levels played by spelling their words (with an
// extra word, a wrong word and a hint on the way), the first level's tip read and its gift taken,
// the level rewards taken, then a second start
// that finds the progress, coins and points where the first one left them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/DriverSession.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadFile(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// One driver session: the answers, one per command.
std::vector<Json> RunSession(const fs::path& dataDir, const std::vector<Json>& commands) {
    const fs::path input = dataDir.parent_path() / "commands.txt";
    const fs::path errors = dataDir.parent_path() / "stderr.txt";
    {
        std::ofstream out(input);
        for (const Json& c : commands) out << c.dump() << "\n";
    }
    const std::string command = "SDL_AUDIODRIVER=dummy LEXILINK_DATA_DIR='" + dataDir.string() + "' LEXILINK_CONTENT_DIR='" +
                                LEXILINK_CONTENT + "' '" LEXILINK_EXECUTABLE "' --driver < '" +
                                input.string() + "' 2> '" + errors.string() + "'";
    std::vector<Json> answers;
    for (const std::string& line : e2e::OutputLines(command)) answers.push_back(Json::parse(line));
    return answers;
}

struct Level {
    std::string letters;
    std::vector<std::string> words;
};

// The first levels of the English catalogue, read from the shipped files.
std::vector<Level> FirstLevels(size_t count) {
    const fs::path dir = fs::path(LEXILINK_CONTENT) / "languages" / "en";
    const Json catalogue = Json::parse(ReadFile(dir / "catalogue.json"));
    std::vector<Level> levels;
    for (const Json& pack : catalogue["packs"])
        for (const Json& category : pack["categories"])
            for (const Json& file : category["levelFiles"]) {
                if (levels.size() == count) return levels;
                const Json level = Json::parse(ReadFile(dir / file.get<std::string>()));
                Level& l = levels.emplace_back();
                l.letters = level["letters"];
                for (const Json& w : level["words"]) l.words.push_back(w["word"]);
            }
    return levels;
}

// The daily level at an index of the English daily catalogue.
Level DailyLevel(size_t index) {
    const fs::path dir = fs::path(LEXILINK_CONTENT) / "languages" / "en" / "daily";
    const Json catalogue = Json::parse(ReadFile(dir / "catalogue.json"));
    const Json level =
        Json::parse(ReadFile(dir / catalogue["packs"][0]["categories"][0]["levelFiles"][index].get<std::string>()));
    Level l;
    l.letters = level["letters"];
    for (const Json& w : level["words"]) l.words.push_back(w["word"]);
    return l;
}

bool SpellableFrom(const std::string& word, std::string letters) {
    for (char c : word) {
        const size_t at = letters.find(c);
        if (at == std::string::npos) return false;
        letters.erase(at, 1);
    }
    return true;
}

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("lexilink-e2e-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

Json Cmd(const char* name) { return Json{{"cmd", name}}; }
Json Advance(double seconds) { return Json{{"cmd", "advance"}, {"seconds", seconds}}; }
Json Tap(const char* name) { return Json{{"cmd", "tap"}, {"name", name}}; }
Json Spell(const std::string& word) { return Json{{"cmd", "spell"}, {"word", word}}; }
Json Clock(const char* local) { return Json{{"cmd", "clock"}, {"local", local}}; }

TEST_F(PlayThrough, FirstThreeEnglishLevelsAndTheirProgressSurviveARestart) {
    const std::vector<Level> levels = FirstLevels(3);
    ASSERT_EQ(levels.size(), 3u);

    std::set<std::string> accepted;
    {
        std::istringstream words(ReadFile(fs::path(LEXILINK_CONTENT) / "languages" / "en" / "words.txt"));
        for (std::string w; std::getline(words, w);) accepted.insert(w);
    }
    // An accepted word the first wheel can spell that is not a word of the level, and a
    // spellable string that is no word at all.
    const Level& first = levels[0];
    std::string extra, wrong;
    for (const std::string& w : accepted)
        if (w.size() >= 3 && SpellableFrom(w, first.letters) &&
            std::find(first.words.begin(), first.words.end(), w) == first.words.end()) {
            extra = w;
            break;
        }
    std::string letters = first.letters;
    std::sort(letters.begin(), letters.end());
    do {
        if (!accepted.count(letters)) {
            wrong = letters;
            break;
        }
    } while (std::next_permutation(letters.begin(), letters.end()));
    ASSERT_FALSE(wrong.empty());

    // The first start asks about privacy; the first day's bonus box then opens over the main
    // screen and closes two seconds after collecting.
    std::vector<Json> script{Advance(12), Tap("Language_EN"), Tap("OkButton"), Advance(3), Tap("ConfirmButton"),
                             Tap("DailyBonusBox2"), Advance(6), Tap("DailyBonusCollectButton"), Advance(3),
                             Cmd("state"), Tap("PlayButton"), Advance(2)};
    const size_t privacyNotice = 4, firstState = 9;
    script.push_back(Spell(wrong));
    const size_t wrongAnswer = script.size() - 1;
    size_t extraAnswer = 0;
    if (!extra.empty()) {
        script.push_back(Spell(extra));
        extraAnswer = script.size() - 1;
    }
    script.push_back(Tap("HintButton"));
    script.push_back(Advance(1));
    std::vector<size_t> completeStates;
    size_t tipState = 0, tipTaken = 0;
    for (const Level& level : levels) {
        for (const std::string& w : level.words) script.push_back(Spell(w));
        script.push_back(Advance(4));  // the popup opens two seconds after the last word
        script.push_back(Cmd("state"));
        completeStates.push_back(script.size() - 1);
        script.push_back(Tap("NextButton"));
        script.push_back(Advance(3));
        if (completeStates.size() == 1) {
            // The first level's tip opens over the second one; its gift is collected.
            script.push_back(Cmd("state"));
            tipState = script.size() - 1;
            for (const Json& c : {Tap("OkButton"), Advance(0.5), Tap("CollectButton"), Advance(0.5), Cmd("state")})
                script.push_back(c);
            tipTaken = script.size() - 1;
        }
    }
    script.push_back(Cmd("state"));
    const size_t lastState = script.size() - 1;
    script.push_back(Cmd("quit"));

    const std::vector<Json> answers = RunSession(root / "data", script);
    ASSERT_EQ(answers.size(), script.size()) << ReadFile(root / "stderr.txt");
    for (size_t i = 0; i < answers.size(); ++i)
        EXPECT_TRUE(answers[i]["ok"].get<bool>()) << script[i].dump() << " → " << answers[i].dump();

    EXPECT_EQ(answers[privacyNotice]["target"], "ConfirmButton") << "the first start asks about privacy";
    EXPECT_EQ(answers[firstState]["scene"], "Main_Grid_English");
    EXPECT_EQ(answers[firstState]["screen"], "main");
    const int startCoins = answers[firstState]["coins"];
    EXPECT_EQ(answers[wrongAnswer]["ending"], "wrong");
    if (extraAnswer) {
        EXPECT_EQ(answers[extraAnswer]["ending"], "extra");
    }
    for (size_t i = 0; i < script.size(); ++i)
        if (script[i]["cmd"] == "spell" && i != wrongAnswer && i != extraAnswer) {
            const std::string ending = answers[i]["ending"];
            EXPECT_TRUE(ending == "correct" || ending == "already_found") << script[i].dump() << " " << ending;
        }

    int points = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Json& state = answers[completeStates[i]];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(state["popups"], Json::array({"level_complete"}));
        EXPECT_EQ(state["level"]["gameLevelNumber"], static_cast<int>(i + 1));
        // Completion clears the level's attempt at once, so the board shows what was found.
        for (const Json& word : state["level"]["words"])
            for (const Json& cell : word["cells"]) EXPECT_EQ(cell["state"], "found") << word.dump();
        const int squareRoot = static_cast<int>(std::lround(std::sqrt(static_cast<float>(i + 1))));
        points += static_cast<int>(levels[i].letters.size()) * squareRoot;
        EXPECT_EQ(state["gamePoints"], points);
    }
    EXPECT_EQ(answers[tipState]["popups"], Json::array({"tutorial"}));
    EXPECT_EQ(answers[tipState]["level"]["gameLevelNumber"], 2);
    EXPECT_EQ(answers[tipTaken]["popups"], Json::array());
    const int tutorialGift = 300;
    EXPECT_EQ(answers[tipTaken]["coins"].get<int>(), answers[tipState]["coins"].get<int>() + tutorialGift);
    const Json& last = answers[lastState];
    EXPECT_EQ(last["level"]["gameLevelNumber"], 4);
    EXPECT_EQ(last["popups"], Json::array());
    const int hintPrice = 100, levelReward = 30;
    const int coins = last["coins"];
    EXPECT_EQ(coins, startCoins - hintPrice + 3 * levelReward + tutorialGift);

    // Start again: the stored language opens the game scene with everything kept.
    const std::vector<Json> again = RunSession(root / "data", {Advance(12), Cmd("state"), Cmd("prefs"), Cmd("quit")});
    ASSERT_EQ(again.size(), 4u) << ReadFile(root / "stderr.txt");
    const Json& state = again[1];
    EXPECT_EQ(state["scene"], "Main_Grid_English");
    EXPECT_EQ(state["coins"], coins);
    EXPECT_EQ(state["gamePoints"], points);
    EXPECT_EQ(state["next"], Json({{"packIndex", 0}, {"categoryIndex", 0}, {"levelIndex", 3}}));
    EXPECT_EQ(again[2]["prefs"]["Language"], "EN");
    EXPECT_EQ(again[2]["prefs"]["Requirement"], 1);
    EXPECT_EQ(state["popups"], Json::array());

    // A full extra-words counter opens its reward at start, and the state lists it.
    const fs::path prefsFile = root / "data" / "prefs.json";
    Json prefs = Json::parse(ReadFile(prefsFile));
    prefs["Founded_Extra_Words"] = 29;
    std::ofstream(prefsFile, std::ios::trunc) << prefs.dump();
    const std::vector<Json> full = RunSession(root / "data", {Advance(12), Cmd("state"), Cmd("quit")});
    ASSERT_EQ(full.size(), 3u) << ReadFile(root / "stderr.txt");
    EXPECT_EQ(full[1]["popups"], Json::array({"extra_words"}));
}

// The daily puzzle in English: a first start at 21:00 releases question 2 at once; the
// main screen's button opens it; finishing it locks the button with the countdown to 20:00
// tomorrow; the next evening releases question 3 with the main screen open; leaving that one
// through the back confirmation (into that day's bonus) keeps its progress for the next visit.
TEST_F(PlayThrough, DailyPuzzleFromTheMainScreenToTheFinishAndBack) {
    const Level today = DailyLevel(2), tomorrow = DailyLevel(3);
    ASSERT_FALSE(today.words.empty());
    ASSERT_FALSE(tomorrow.words.empty());

    std::vector<Json> script{Clock("2026-03-10T21:00:00"), Advance(12), Tap("Language_EN"), Tap("OkButton"),
                             Advance(3), Tap("ConfirmButton"), Tap("DailyBonusBox1"), Advance(6),
                             Tap("DailyBonusCollectButton"), Advance(3), Cmd("state"), Tap("DailyPuzzleButton"),
                             Advance(1), Cmd("elements"), Advance(2)};
    const size_t mainState = 10, loadingElements = 13;
    script.push_back(Cmd("state"));
    const size_t dailyState = script.size() - 1;
    for (const std::string& w : today.words) script.push_back(Spell(w));
    script.push_back(Advance(1));
    script.push_back(Cmd("elements"));
    const size_t finishElements = script.size() - 1;
    script.push_back(Tap("DailyPuzzleFinishOkButton"));
    script.push_back(Advance(1));
    script.push_back(Cmd("state"));
    const size_t lockedState = script.size() - 1;
    script.push_back(Cmd("elements"));
    const size_t lockedElements = script.size() - 1;
    script.push_back(Cmd("prefs"));
    const size_t lockedPrefs = script.size() - 1;
    // The next evening, with the main screen open.
    script.push_back(Clock("2026-03-11T19:59:58"));
    script.push_back(Advance(1));
    script.push_back(Cmd("state"));
    const size_t beforeRelease = script.size() - 1;
    script.push_back(Clock("2026-03-11T20:00:00"));
    script.push_back(Advance(1.5));
    script.push_back(Cmd("state"));
    const size_t released = script.size() - 1;
    script.push_back(Tap("DailyPuzzleButton"));
    script.push_back(Advance(3));
    script.push_back(Spell(tomorrow.words.front()));
    script.push_back(Tap("DailyPuzzleBackButton"));
    script.push_back(Advance(1));
    script.push_back(Cmd("state"));
    const size_t askingState = script.size() - 1;
    script.push_back(Tap("DailyPuzzleBackOkButton"));
    script.push_back(Advance(1));
    script.push_back(Cmd("state"));
    const size_t leftState = script.size() - 1;
    // Back on the main screen on a new calendar day: that day's bonus first.
    for (const Json& c : {Tap("DailyBonusBox3"), Advance(6), Tap("DailyBonusCollectButton"), Advance(0.5),
                          Tap("DailyBonusCloseButton"), Advance(0.5)})
        script.push_back(c);
    script.push_back(Tap("DailyPuzzleButton"));
    script.push_back(Advance(3));
    script.push_back(Cmd("state"));
    const size_t resumedState = script.size() - 1;
    script.push_back(Cmd("quit"));

    const std::vector<Json> answers = RunSession(root / "data", script);
    ASSERT_EQ(answers.size(), script.size()) << ReadFile(root / "stderr.txt");
    for (size_t i = 0; i < answers.size(); ++i)
        EXPECT_TRUE(answers[i]["ok"].get<bool>()) << script[i].dump() << " → " << answers[i].dump();

    auto hasElement = [](const Json& answer, const std::string& name) {
        for (const Json& e : answer["elements"])
            if (e["name"] == name) return true;
        return false;
    };

    EXPECT_EQ(answers[mainState]["scene"], "Main_Grid_English");
    EXPECT_EQ(answers[mainState]["daily"], Json({{"isDailyPuzzle", false}, {"locked", false}, {"countdown", nullptr}}));
    EXPECT_TRUE(hasElement(answers[loadingElements], "DailyPuzzle_Wait"));

    const Json& daily = answers[dailyState];
    EXPECT_EQ(daily["scene"], "DailyPuzzle_EN");
    EXPECT_EQ(daily["screen"], "game");
    EXPECT_EQ(daily["daily"]["isDailyPuzzle"], true);
    EXPECT_EQ(daily["level"]["levelIndex"], 2) << "question 2 after a first start past eight";
    for (size_t i = 0; i < today.words.size(); ++i) {
        const std::string ending = answers[dailyState + 1 + i]["ending"];
        EXPECT_TRUE(ending == "correct" || ending == "already_found") << today.words[i] << " " << ending;
    }
    EXPECT_TRUE(hasElement(answers[finishElements], "DailyPuzzleFinishOkButton")) << "the finish popup";

    const Json& locked = answers[lockedState];
    EXPECT_EQ(locked["scene"], "Main_Grid_English");
    EXPECT_EQ(locked["daily"], Json({{"isDailyPuzzle", false}, {"locked", true}, {"countdown", "23 : 00 : 00"}}));
    EXPECT_TRUE(hasElement(answers[lockedElements], "DailyPuzzleLock"));
    EXPECT_TRUE(hasElement(answers[lockedElements], "DailyPuzzleCountdown"));
    EXPECT_EQ(answers[lockedPrefs]["prefs"]["isPuzzleLock"], 1);
    EXPECT_EQ(answers[lockedPrefs]["prefs"]["DailyPuzzle_QuestionId"], 2);
    EXPECT_EQ(answers[lockedPrefs]["prefs"]["DailyPuzzle_WhichDay"], 70);
    EXPECT_TRUE(fs::exists(root / "data" / "save_DailyPuzzle.json"));

    EXPECT_EQ(answers[beforeRelease]["daily"]["countdown"], "00 : 00 : 02");
    EXPECT_EQ(answers[released]["daily"], Json({{"isDailyPuzzle", false}, {"locked", false}, {"countdown", nullptr}}));

    EXPECT_EQ(answers[askingState]["scene"], "DailyPuzzle_EN");
    EXPECT_EQ(answers[askingState]["popups"], Json::array({"daily_puzzle_back"}));
    const Json& left = answers[leftState];
    EXPECT_EQ(left["scene"], "Main_Grid_English");
    EXPECT_EQ(left["daily"]["locked"], false);
    const Json& resumed = answers[resumedState];
    EXPECT_EQ(resumed["scene"], "DailyPuzzle_EN");
    EXPECT_EQ(resumed["level"]["levelIndex"], 3);
    bool found = false;
    for (const Json& word : resumed["level"]["words"])
        if (word["word"] == tomorrow.words.front()) found = word["found"];
    EXPECT_TRUE(found) << "the word found before leaving is still found";
}

}  // namespace
