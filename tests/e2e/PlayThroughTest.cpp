// The game end to end through the driver of the real executable: a fresh data directory, English
// chosen on the language page, the first three levels played by spelling their words (with an
// extra word, a wrong word and a hint on the way), the level rewards taken, then a second start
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
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return answers;
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) answers.push_back(Json::parse(line));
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

    std::vector<Json> script{Advance(12), Tap("Language_EN"), Tap("OkButton"), Advance(3), Tap("ConfirmButton"),
                             Cmd("state"), Tap("PlayButton"), Advance(2)};
    const size_t privacyNotice = 4, firstState = 5;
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
    for (const Level& level : levels) {
        for (const std::string& w : level.words) script.push_back(Spell(w));
        script.push_back(Advance(4));  // the popup opens two seconds after the last word
        script.push_back(Cmd("state"));
        completeStates.push_back(script.size() - 1);
        script.push_back(Tap("NextButton"));
        script.push_back(Advance(3));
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
    const Json& last = answers[lastState];
    EXPECT_EQ(last["level"]["gameLevelNumber"], 4);
    EXPECT_EQ(last["popups"], Json::array());
    const int hintPrice = 100, levelReward = 30;
    const int coins = last["coins"];
    EXPECT_EQ(coins, startCoins - hintPrice + 3 * levelReward);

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
}

}  // namespace
