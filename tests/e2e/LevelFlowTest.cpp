// The game's level flow end to end through the driver of the real executable: what `spell`
// answers and what the strip keeps, the level-complete popup when the player moves on during its
// wait, the target-hint mode across a completion, repeated taps on PLAY, the chest of a finished
// category, a broken level file in the shipped catalogue, a saved record whose words are all found,
// and a game killed right after it paid for a word.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <set>

#include "e2e/DriverSession.h"

extern char** environ;

namespace {

using namespace e2e;

Json Spell(const std::string& word) { return Json{{"cmd", "spell"}, {"word", word}}; }
Json AutoplayLevels(int levels) {
    return Json{{"cmd", "autoplay"}, {"levels", levels}, {"hintEvery", 0}, {"extraWords", false}};
}

struct ShippedLevel {
    std::string id;
    std::string letters;
    std::vector<std::string> words;
};

// A level of the English catalogue by its place in playing order.
ShippedLevel EnglishLevel(size_t index) {
    const fs::path dir = fs::path(LEXILINK_CONTENT) / "languages" / "en";
    const Json catalogue = Json::parse(ReadFile(dir / "catalogue.json"));
    size_t at = 0;
    for (const Json& pack : catalogue["packs"])
        for (const Json& category : pack["categories"])
            for (const Json& file : category["levelFiles"])
                if (at++ == index) {
                    const Json level = Json::parse(ReadFile(dir / file.get<std::string>()));
                    ShippedLevel out{level["id"], level["letters"], {}};
                    for (const Json& w : level["words"]) out.words.push_back(w["word"]);
                    return out;
                }
    return {};
}

// An accepted English word that the level's wheel spells and that is none of its words: an
// extra word there.
std::string ExtraWordOf(const ShippedLevel& level) {
    const std::string words = ReadFile(fs::path(LEXILINK_CONTENT) / "languages" / "en" / "words.txt");
    std::istringstream lines(words);
    for (std::string word; std::getline(lines, word);) {
        std::string wheel = level.letters;
        bool spelled = true;
        for (char c : word) {
            const size_t at = wheel.find(c);
            if (at == std::string::npos) {
                spelled = false;
                break;
            }
            wheel.erase(at, 1);
        }
        if (spelled && std::find(level.words.begin(), level.words.end(), word) == level.words.end()) return word;
    }
    return {};
}

std::vector<Json> Then(std::vector<Json> first, const std::vector<Json>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Spells every word of a level, in its file's order.
std::vector<Json> SpellAll(const ShippedLevel& level) {
    std::vector<Json> out;
    for (const std::string& w : level.words) out.push_back(Spell(w));
    return out;
}

// The answers of a session, each checked to be ok.
std::vector<Json> Play(const fs::path& data, const std::vector<Json>& commands) {
    const Session session = RunSession(data, commands);
    EXPECT_EQ(session.answers.size(), commands.size()) << session.log;
    for (size_t i = 0; i < session.answers.size(); ++i)
        EXPECT_TRUE(session.answers[i].value("ok", false)) << commands[i].dump() << " -> " << session.answers[i].dump();
    return session.answers;
}

// One driver session on other content than the shipped one.
std::vector<Json> RunOn(const fs::path& data, const fs::path& content, const std::vector<Json>& commands,
                        std::string& log) {
    const fs::path input = data.parent_path() / "commands.txt", errors = data.parent_path() / "stderr.txt";
    {
        std::ofstream out(input);
        for (const Json& c : commands) out << c.dump() << "\n";
    }
    const std::string run = "SDL_AUDIODRIVER=dummy LEXILINK_DATA_DIR='" + data.string() + "' LEXILINK_CONTENT_DIR='" +
                            content.string() + "' '" LEXILINK_EXECUTABLE "' --driver --null-renderer < '" +
                            input.string() + "' 2> '" + errors.string() + "'";
    std::vector<Json> answers;
    for (const std::string& line : OutputLines(run)) answers.push_back(Json::parse(line, nullptr, false));
    log = ReadFile(errors);
    return answers;
}

bool Showing(const Json& state, const std::string& popup) {
    for (const Json& id : state["popups"])
        if (id == popup) return true;
    return false;
}

// Whether an element of that name is listed by `elements` (active and visible).
bool Visible(const Json& elements, const std::string& name) {
    for (const Json& e : elements["elements"])
        if (e["name"] == name) return true;
    return false;
}

class LevelFlow : public ::testing::Test {
protected:
    void SetUp() override {
        root = ScratchDirectory("flow");
        data = root / "data";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root, data;
};

TEST_F(LevelFlow, SpellAnswersWhatTheGameDidAndTheStripStartsEachLevelEmpty) {
    const ShippedLevel first = EnglishLevel(0);
    ASSERT_EQ(first.words.size(), 3u);
    std::vector<Json> commands = Then(ChooseEnglish(), {Tap("PlayButton"), Advance(1)});
    const size_t start = commands.size();
    commands.push_back(Spell(first.words[0].substr(0, 1)));
    commands.push_back(Spell(first.words[0]));
    commands.push_back(Spell(first.words[0]));
    commands.push_back(Spell("AER"));  // no English word
    commands.push_back(Spell(first.words[1]));
    commands.push_back(Spell(first.words[2]));  // the last word: the popup is on its way
    commands.push_back(Spell(first.words[1]));
    commands.push_back(Advance(0.6));
    commands.push_back(Cmd("state"));
    commands.push_back(Advance(2));
    commands.push_back(Tap("SkipRewardButton"));
    commands.push_back(Advance(1));
    commands.push_back(Cmd("state"));
    // The third level has an accepted word that is none of its own.
    const std::string extra = ExtraWordOf(EnglishLevel(2));
    ASSERT_FALSE(extra.empty());
    commands.push_back(AutoplayLevels(1));
    commands.push_back(Cmd("state"));
    commands.push_back(Spell(extra));
    commands.push_back(Spell(extra));
    commands.push_back(Cmd("state"));
    const std::vector<Json> answers = Play(data, commands);
    ASSERT_EQ(answers.size(), commands.size());

    const std::vector<std::string> endings = {"too_short", "correct", "already_found", "wrong",
                                              "correct",   "correct", "level_finished"};
    for (size_t i = 0; i < endings.size(); ++i)
        EXPECT_EQ(answers[start + i]["ending"], endings[i]) << commands[start + i].dump();

    const Json& afterCompletion = answers[start + 8];
    EXPECT_EQ(afterCompletion["strip"], "") << "the word spelled after completion must not stay in the strip";
    EXPECT_EQ(afterCompletion["level"]["gameLevelNumber"], 1);
    const Json& secondLevel = answers[start + 12];
    EXPECT_EQ(secondLevel["level"]["gameLevelNumber"], 2);
    EXPECT_EQ(secondLevel["strip"], "");

    const Json& third = answers[start + 14];
    ASSERT_EQ(third["level"]["gameLevelNumber"], 3) << third.dump();
    EXPECT_EQ(answers[start + 15]["ending"], "extra");
    EXPECT_EQ(answers[start + 16]["ending"], "extra_already_counted");
    EXPECT_EQ(answers[start + 17]["extraWords"], 1);
}

// Back, and Back then PLAY, during the two seconds before the popup: the popup is the finished
// level's, and its next button plays the level after it on the game screen.
TEST_F(LevelFlow, ThePopupBelongsToTheCompletedLevelWhateverHappenedDuringItsWait) {
    const ShippedLevel first = EnglishLevel(0);
    struct Case {
        const char* name;
        bool playAgain;
    };
    for (const Case c : {Case{"back and play", true}, Case{"back alone", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::create_directories(data);
        std::vector<Json> commands = Then(ChooseEnglish(), {Tap("PlayButton"), Advance(1)});
        commands = Then(commands, SpellAll(first));
        commands = Then(commands, {Advance(0.3), Tap("BackButton"), Advance(0.7)});
        if (c.playAgain) commands = Then(commands, {Tap("PlayButton"), Advance(0.3)});
        commands = Then(commands, {Advance(2.5), Cmd("state")});
        const size_t popupAt = commands.size() - 1;
        // Level 2, started again, opens with the first level's tip, over the popup.
        if (c.playAgain) commands = Then(commands, {Tap("OkButton"), Advance(0.5), Tap("CollectButton"), Advance(0.5)});
        commands = Then(commands, {Tap("SkipRewardButton"), Advance(1), Cmd("state")});
        const std::vector<Json> answers = Play(data, commands);
        ASSERT_EQ(answers.size(), commands.size());

        const Json& popup = answers[popupAt];
        ASSERT_TRUE(Showing(popup, "level_complete")) << popup.dump();
        EXPECT_EQ(popup["screen"], c.playAgain ? "game" : "main");
        const Json& after = answers.back();
        EXPECT_FALSE(Showing(after, "level_complete"));
        EXPECT_EQ(after["screen"], "game") << "the next button brings the player to the game screen";
        ASSERT_TRUE(after["level"].is_object());
        EXPECT_EQ(after["level"]["gameLevelNumber"], 2) << "level 2 must not be skipped";
        EXPECT_EQ(after["next"]["levelIndex"], 1);
    }
}

TEST_F(LevelFlow, TargetHintModeEndsWithItsLevel) {
    Play(data, ChooseEnglish());
    // Coins for one target hint and little more.
    Json prefs = Json::parse(ReadFile(data / "prefs.json"));
    prefs["Coins"] = 30;
    std::ofstream(data / "prefs.json") << prefs.dump();

    std::vector<Json> commands = {Advance(12), Tap("PlayButton"), Advance(1), Tap("TargetHintButton"), Cmd("state")};
    commands = Then(commands, SpellAll(EnglishLevel(0)));
    commands = Then(commands, {Cmd("state"), Advance(2.5), Tap("SkipRewardButton"), Advance(1), Cmd("state")});
    const std::vector<Json> answers = Play(data, commands);
    ASSERT_EQ(answers.size(), commands.size());
    EXPECT_TRUE(answers[4]["playerSelectingHint"]) << answers[4].dump();
    const Json& completed = answers[answers.size() - 5];
    EXPECT_FALSE(completed["playerSelectingHint"]) << "the mode must not carry a price into the next level";
    const Json& next = answers.back();
    EXPECT_EQ(next["level"]["gameLevelNumber"], 2);
    EXPECT_FALSE(next["playerSelectingHint"]);
    EXPECT_GE(next["coins"].get<int>(), 0);
}

// The target hint says what it costs on its button; while a square is being chosen the strip's
// place says what to do, and its cancel button ends the choice without charging.
TEST_F(LevelFlow, TargetHintShowsItsPriceAnInstructionAndCancelsFree) {
    Play(data, ChooseEnglish());
    const std::vector<Json> commands = {Advance(12),         Tap("PlayButton"),       Advance(1),
                                        Cmd("elements"),     Tap("TargetHintButton"), Advance(0.2),
                                        Cmd("elements"),     Cmd("state"),            Tap("HintSelectCancel"),
                                        Advance(0.2),        Cmd("elements"),         Cmd("state")};
    const std::vector<Json> answers = Play(data, commands);
    ASSERT_EQ(answers.size(), commands.size());
    auto has = [&](size_t answer, const std::string& path) {
        for (const Json& e : answers[answer]["elements"])
            if (e["path"].get<std::string>().ends_with(path)) return true;
        return false;
    };
    EXPECT_TRUE(has(3, "TargetHintButton/Price/Label")) << "the price stands on the button";
    EXPECT_FALSE(has(3, "HintSelectInstruction"));
    EXPECT_TRUE(answers[7]["playerSelectingHint"]);
    EXPECT_TRUE(has(6, "HintSelectInstruction/Text"));
    EXPECT_TRUE(has(6, "HintSelectInstruction/HintSelectCancel"));
    EXPECT_EQ(answers[8]["target"], "HintSelectCancel");
    EXPECT_FALSE(answers[11]["playerSelectingHint"]);
    EXPECT_FALSE(has(10, "HintSelectInstruction"));
    EXPECT_EQ(answers[11]["coins"], answers[7]["coins"]) << "cancelled, nothing is charged";
}

TEST_F(LevelFlow, PlayTappedThreeTimesDuringItsSlideIsOneStepBack) {
    const std::vector<Json> commands = Then(ChooseEnglish(), {Tap("PlayButton"), Tap("PlayButton"), Tap("PlayButton"),
                                                              Advance(1), Tap("BackButton"), Advance(1), Cmd("state")});
    const std::vector<Json> answers = Play(data, commands);
    ASSERT_EQ(answers.size(), commands.size());
    EXPECT_EQ(answers.back()["screen"], "main");
}

// The first category's last level opens the chest; NO THANKS or Back leave it, and the popups of
// later levels still have their next button and bar.
TEST_F(LevelFlow, LeavingTheChestKeepsLaterPopupsWhole) {
    const std::vector<LevelPlace> order = CatalogueOrder("en");
    int lastOfFirstCategory = 0;
    while (!order[static_cast<size_t>(lastOfFirstCategory)].lastOfCategory) ++lastOfFirstCategory;
    const ShippedLevel last = EnglishLevel(static_cast<size_t>(lastOfFirstCategory));
    const ShippedLevel firstOfNext = EnglishLevel(static_cast<size_t>(lastOfFirstCategory) + 1);

    for (const char* exit : {"SkipRewardButton", "BackButton"}) {
        SCOPED_TRACE(exit);
        fs::remove_all(data);
        fs::create_directories(data);
        std::vector<Json> commands =
            Then(ChooseEnglish(), {AutoplayLevels(lastOfFirstCategory), Advance(1), Cmd("state")});
        commands = Then(commands, SpellAll(last));
        // The popup, its counting and the chest's opening, under the interstitial of a fifth level.
        commands = Then(commands, {Advance(8), Tap("TestAd_Close"), Advance(0.5), Cmd("elements"), Tap(exit), Advance(1)});
        // Back leaves the finished level on the game screen: the player goes back to PLAY.
        if (std::string(exit) == "BackButton")
            commands = Then(commands, {Tap("BackButton"), Advance(1), Tap("PlayButton"), Advance(1)});
        // The next category opens with its reward.
        commands = Then(commands, {Tap("CollectButton"), Advance(1)});
        commands = Then(commands, SpellAll(firstOfNext));
        commands = Then(commands, {Advance(5), Cmd("elements"), Cmd("state")});
        const std::vector<Json> answers = Play(data, commands);
        ASSERT_EQ(answers.size(), commands.size());

        const Json& atStart = answers[ChooseEnglish().size() + 2];
        ASSERT_EQ(atStart["level"]["gameLevelNumber"], lastOfFirstCategory + 1) << atStart.dump();
        const Json& chest = answers[ChooseEnglish().size() + 3 + last.words.size() + 3];
        EXPECT_TRUE(Visible(chest, "ChestCollectButton")) << "the chest opened";
        EXPECT_FALSE(Visible(chest, "NextButton"));
        // The banner along the bottom edge covers no part of the popup's lowest button.
        const Json* banner = nullptr;
        const Json* skip = nullptr;
        for (const Json& e : chest["elements"]) {
            if (e["name"] == "TestAd_Banner") banner = &e;
            if (e["name"] == "SkipRewardButton") skip = &e;
        }
        ASSERT_TRUE(banner && skip) << chest.dump();
        EXPECT_LE((*skip)["y"].get<double>() + (*skip)["height"].get<double>(), (*banner)["y"].get<double>());

        const Json& later = answers[answers.size() - 2];
        const Json& state = answers.back();
        ASSERT_TRUE(Showing(state, "level_complete")) << state.dump();
        EXPECT_EQ(state["level"]["gameLevelNumber"], lastOfFirstCategory + 2);
        EXPECT_TRUE(Visible(later, "NextButton")) << "the next popup keeps its next button";
        EXPECT_FALSE(Visible(later, "ChestCollectButton"));
        EXPECT_TRUE(Visible(later, "progress_Bar_Bg")) << "and its bar";
    }
}

// The executable under the driver, asked one command at a time, so that it can be killed right
// after an answer.
class LiveGame {
public:
    LiveGame(const fs::path& dataDir, const fs::path& content, const fs::path& log) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<std::string> environment{"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy",
                                             "LEXILINK_DATA_DIR=" + dataDir.string(),
                                             "LEXILINK_CONTENT_DIR=" + content.string()};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("LEXILINK_", 0) != 0) environment.push_back(*e);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = LEXILINK_EXECUTABLE, driverFlag = "--driver", nullRenderer = "--null-renderer";
        char* argv[] = {exe.data(), driverFlag.data(), nullRenderer.data(), nullptr};
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = ::fdopen(out[0], "r");
    }
    ~LiveGame() {
        if (pid_ > 0) Kill();
        if (input_ >= 0) ::close(input_);
        if (output_) std::fclose(output_);
    }
    bool started() const { return pid_ > 0 && output_; }
    Json Ask(const Json& command) {
        const std::string line = command.dump() + "\n";
        if (::write(input_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return nullptr;
        std::string answer;
        for (int c; (c = std::fgetc(output_)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
        return Json::parse(answer, nullptr, false);
    }
    std::vector<Json> AskAll(const std::vector<Json>& commands) {
        std::vector<Json> answers;
        for (const Json& c : commands) answers.push_back(Ask(c));
        return answers;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    FILE* output_ = nullptr;
};

Json Record(const fs::path& data, const std::string& levelId) {
    const Json save = Json::parse(ReadFile(data / "save.json"), nullptr, false);
    if (save.is_object())
        for (const Json& entry : save.value("levels", Json::array()))
            if (entry.value("id", "") == levelId) return entry["data"];
    return nullptr;
}

// SIGKILL right after a word was paid for and right after a level's last word: the next start
// neither pays the word again nor forgets the finished level.
TEST_F(LevelFlow, AKillRightAfterAWordPaysItOnceAndKeepsTheFinishedLevel) {
    const fs::path content = LEXILINK_CONTENT, log = root / "game.log";
    Play(data, Then(ChooseEnglish(), {AutoplayLevels(2), Cmd("state")}));
    const ShippedLevel third = EnglishLevel(2);
    const std::string extra = ExtraWordOf(third);
    ASSERT_FALSE(extra.empty());
    {
        LiveGame game(data, content, log);
        ASSERT_TRUE(game.started());
        const std::vector<Json> answers = game.AskAll({Advance(12), Tap("PlayButton"), Advance(1), Cmd("state"), Spell(extra)});
        ASSERT_EQ(answers[3]["level"]["id"], third.id) << answers[3].dump();
        ASSERT_EQ(answers[4]["ending"], "extra");
        game.Kill();
    }
    {
        LiveGame game(data, content, log);
        const std::vector<Json> answers = game.AskAll({Advance(12), Tap("PlayButton"), Advance(1), Spell(extra), Cmd("state")});
        EXPECT_EQ(answers[3]["ending"], "extra_already_counted") << "the extra word was stored with its count";
        EXPECT_EQ(answers[4]["extraWords"], 1);
        for (const std::string& w : third.words) {
            const Json answer = game.Ask(Spell(w));
            ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        }
        game.Kill();  // during the popup's wait
    }
    const Json record = Record(data, third.id);
    ASSERT_TRUE(record.is_object());
    EXPECT_TRUE(record["completed"]) << record.dump();
    {
        LiveGame game(data, content, log);
        const Json state = game.AskAll({Advance(12), Cmd("state")})[1];
        EXPECT_EQ(state["next"]["levelIndex"], 3) << state.dump();
        EXPECT_EQ(state["extraWords"], 1);
        game.Ask(Cmd("quit"));
    }
}

// A shipped level file that is broken: the next-level pointer, PLAY and the popup's next button
// go past it, and the log names it once.
TEST_F(LevelFlow, ABrokenLevelFileIsSkipped) {
    // The shipped content, but the second English level is broken: links to every file except
    // along the path to that one.
    const fs::path content = root / "content";
    const fs::path broken = fs::path("languages") / "en" / "levels" / "p01" / "c01" / "0002.json";
    fs::path from = LEXILINK_CONTENT, to = content;
    for (const fs::path& part : broken) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != part) fs::create_symlink(entry.path(), to / entry.path().filename());
        from /= part;
        to /= part;
    }
    std::ofstream(content / broken) << "{\"id\":\"en-0002\",\"letters\":";

    const ShippedLevel first = EnglishLevel(0), third = EnglishLevel(2);
    std::vector<Json> commands = Then(ChooseEnglish(), {Tap("PlayButton"), Advance(1)});
    commands = Then(commands, SpellAll(first));
    commands = Then(commands, {Cmd("state"), Advance(2.5), Tap("SkipRewardButton"), Advance(1), Cmd("state")});
    std::string log;
    const std::vector<Json> answers = RunOn(data, content, commands, log);
    ASSERT_EQ(answers.size(), commands.size()) << log;

    const Json& completed = answers[answers.size() - 5];
    EXPECT_EQ(completed["next"]["levelIndex"], 2) << "the pointer goes past the broken level";
    const Json& after = answers.back();
    ASSERT_TRUE(after["level"].is_object()) << after.dump();
    EXPECT_EQ(after["level"]["id"], third.id);
    size_t lines = 0;
    for (const std::string& line : ErrorLines(log)) lines += line.find("cannot be played") != std::string::npos;
    EXPECT_EQ(lines, 1u) << log;

    // PLAY on the next start goes past it too.
    const std::vector<Json> again = RunOn(data, content, {Advance(12), Tap("PlayButton"), Advance(1), Cmd("state")}, log);
    ASSERT_EQ(again.size(), 4u) << log;
    EXPECT_EQ(again[3]["level"]["id"], third.id) << again[3].dump();
}

// A record saved with every word found but not completed, as a content update that removed a
// level's missing words leaves it: it completes at start instead of blocking the level.
TEST_F(LevelFlow, ASavedRecordWithEveryWordFoundCompletesAtStart) {
    Play(data, Then(ChooseEnglish(), {Tap("PlayButton"), Advance(1), Cmd("quit")}));
    const ShippedLevel first = EnglishLevel(0);
    Json save = Json::parse(ReadFile(data / "save.json"));
    bool changed = false;
    for (Json& entry : save["levels"])
        if (entry["id"] == first.id) {
            entry["data"]["found_words"] = first.words;
            entry["data"]["completed"] = false;
            changed = true;
        }
    ASSERT_TRUE(changed) << save.dump();
    std::ofstream(data / "save.json") << save.dump();

    const std::vector<Json> answers =
        Play(data, {Advance(12), Cmd("state"), Tap("PlayButton"), Advance(1), Cmd("state"), Tap("HintButton"),
                    Advance(0.5), Cmd("state"), Cmd("quit")});
    ASSERT_EQ(answers.size(), 9u);
    EXPECT_EQ(answers[1]["next"]["levelIndex"], 1) << answers[1].dump();
    EXPECT_GT(answers[1]["gamePoints"].get<int>(), 0) << "the completion is paid as the last word would have";
    EXPECT_EQ(answers[4]["level"]["gameLevelNumber"], 2);
    EXPECT_EQ(answers[7]["coins"].get<int>() + 100, answers[4]["coins"].get<int>()) << "the hint revealed a letter";
    EXPECT_TRUE(Record(data, first.id)["completed"]);
}

// Target-hint mode switched on while the coins sufficed, then a paid hint: the tap on a square
// checks the price again and shows that the coins do not suffice.
TEST_F(LevelFlow, ATargetHintTapChecksThePriceAgain) {
    Play(data, ChooseEnglish());
    Json prefs = Json::parse(ReadFile(data / "prefs.json"));
    prefs["Coins"] = 120;
    std::ofstream(data / "prefs.json") << prefs.dump();

    LiveGame game(data, LEXILINK_CONTENT, root / "game.log");
    ASSERT_TRUE(game.started());
    game.AskAll({Advance(12), Tap("PlayButton"), Advance(1), Tap("TargetHintButton"), Tap("HintButton"), Advance(0.5)});
    const Json before = game.Ask(Cmd("state"));
    ASSERT_EQ(before["coins"], 20) << before.dump();
    ASSERT_TRUE(before["playerSelectingHint"]);
    std::string blank;
    for (const Json& word : before["level"]["words"])
        for (const Json& cell : word["cells"])
            if (blank.empty() && cell["state"] == "blank")
                blank = "cell_" + std::to_string(cell["row"].get<int>()) + "_" + std::to_string(cell["col"].get<int>());
    ASSERT_FALSE(blank.empty());
    ASSERT_TRUE(game.Ask(Json{{"cmd", "tap"}, {"name", blank}}).value("ok", false));
    game.Ask(Advance(0.5));
    const Json after = game.Ask(Cmd("state"));
    EXPECT_EQ(after["coins"], 20) << "a target hint is not sold below its price";
    EXPECT_FALSE(after["playerSelectingHint"]);
    EXPECT_TRUE(Showing(after, "not_enough_coins")) << after.dump();
    game.Ask(Cmd("quit"));
}

}  // namespace
