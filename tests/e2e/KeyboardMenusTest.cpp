// The whole road without a mouse, through the built executable on the shipped content: the
// language page, the privacy notice and the daily bonus, then levels one to ten — the menus
// and every popup on the way by Tab and Enter, the words typed — and back to the main screen
// with Escape. Only `key` commands give input; `state` is read to choose the next key.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "DriverSession.h"

namespace e2e {
namespace {

// A driver session answered command by command, so the test can read the game before each key.
class LiveSession {
public:
    explicit LiveSession(const fs::path& dataDir) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        const std::string errors = (dataDir.parent_path() / "stderr.txt").string();
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            if (FILE* log = std::fopen(errors.c_str(), "w")) dup2(fileno(log), 2);
            close(toChild[1]);
            close(fromChild[0]);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("LEXILINK_DATA_DIR", dataDir.c_str(), 1);
            setenv("LEXILINK_CONTENT_DIR", LEXILINK_CONTENT, 1);
            execl(LEXILINK_EXECUTABLE, LEXILINK_EXECUTABLE, "--driver", "--null-renderer", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    ~LiveSession() {
        if (in_) {
            std::fputs("{\"cmd\":\"quit\"}\n", in_);
            std::fclose(in_);
        }
        if (out_) std::fclose(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    Json operator()(const Json& command) {
        if (!in_ || !out_) return Json{{"ok", false}, {"error", "no session"}};
        std::fputs((command.dump() + "\n").c_str(), in_);
        std::fflush(in_);
        std::string line;
        for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
        return Json::parse(line, nullptr, false);
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

class KeyboardMenus : public ::testing::Test {
protected:
    void SetUp() override { root = ScratchDirectory("keymenus"); }
    void TearDown() override { fs::remove_all(root); }

    Json Key(LiveSession& game, const std::string& key, bool shift = false) {
        Json command{{"cmd", "key"}, {"key", key}};
        if (shift) command["shift"] = true;
        const Json answer = game(command);
        EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
        game(Advance(0.1));
        return answer;
    }
    static Json State(LiveSession& game) { return game(Cmd("state")); }
    static std::string Focus(LiveSession& game) {
        const Json state = State(game);
        return state["focus"].is_string() ? state["focus"].get<std::string>() : "";
    }

    // Every button Tab reaches now, in the order it reaches them (one whole round).
    std::vector<std::string> TabRound(LiveSession& game) {
        std::vector<std::string> round;
        for (int i = 0; i < 60; ++i) {
            Key(game, "Tab");
            const std::string focus = Focus(game);
            if (focus.empty() || (!round.empty() && focus == round.front())) break;
            round.push_back(focus);
        }
        return round;
    }
    // Moves the focus to `name` with Tab and presses it with Enter; false when Tab never gets there.
    bool Press(LiveSession& game, const std::string& name) {
        for (int i = 0; i < 60; ++i) {
            if (Focus(game) == name) {
                EXPECT_TRUE(Key(game, "Enter")["handled"].get<bool>()) << name;
                return true;
            }
            Key(game, "Tab");
        }
        return false;
    }

    fs::path root;
};

TEST_F(KeyboardMenus, FromTheLanguagePageThroughTheDailyBonusToLevelTenAndBackByKeysAlone) {
    LiveSession game(root / "data");
    game(Advance(12));
    ASSERT_EQ(State(game)["scene"], "LanguagePage");

    // The language grid: Tab starts at the first entry, the arrows move across and down it.
    Key(game, "Tab");
    EXPECT_EQ(Focus(game), "TR1");
    Key(game, "Right");
    ASSERT_EQ(Focus(game), "EN1");
    Key(game, "Enter");
    EXPECT_EQ(Focus(game), "EN2") << "the selected look at the same place keeps the focus";
    Key(game, "Down");
    EXPECT_EQ(Focus(game), "RU1");
    Key(game, "Up");
    EXPECT_EQ(Focus(game), "EN2");
    Key(game, "Tab", true);
    EXPECT_EQ(Focus(game), "TR1") << "Shift+Tab goes back along the row";
    ASSERT_TRUE(Press(game, "OkButton"));
    game(Advance(3));
    Json state = State(game);
    ASSERT_EQ(state["scene"], "Main_Grid_English");

    // The privacy notice over the daily bonus: only the top panel's buttons are reachable.
    const std::vector<std::string> notice = TabRound(game);
    EXPECT_EQ(notice, (std::vector<std::string>{"PrivacyPolicyButton", "ConfirmButton"}));
    ASSERT_TRUE(Press(game, "ConfirmButton"));
    game(Advance(1));
    ASSERT_TRUE(Press(game, "DailyBonusBox2"));
    game(Advance(6));
    ASSERT_TRUE(Press(game, "DailyBonusCollectButton"));
    game(Advance(3));
    state = State(game);
    ASSERT_EQ(state["screen"], "main") << state.dump();
    EXPECT_GT(state["coins"].get<int>(), 500) << "the daily bonus was paid";

    // Levels one to nine played and level ten reached: on each step the way forward that a
    // player would take (a popup's own button first), or the next word typed.
    const std::vector<std::string> forward = {"TestAd_Close",  "OkButton",           "CollectButton",
                                              "LaterButton",   "ChestCollectButton", "NextButton",
                                              "PlayButton"};
    std::set<std::string> pressed;
    for (int step = 0; step < 400; ++step) {
        state = State(game);
        const Json& level = state["level"];
        if (state["screen"] == "game" && level.is_object() && state["popups"].empty()) {
            if (level["gameLevelNumber"] == 10) break;
            std::string word;
            for (const Json& w : level["words"])
                if (!w["found"].get<bool>()) {
                    word = w["word"].get<std::string>();
                    break;
                }
            if (!word.empty()) {
                for (char letter : word) {
                    const Json typed = game(Json{{"cmd", "key"}, {"text", std::string(1, static_cast<char>(std::tolower(letter)))}});
                    ASSERT_TRUE(typed.value("handled", false)) << word << " " << typed.dump();
                }
                ASSERT_TRUE(Key(game, "Enter")["handled"].get<bool>());
                game(Advance(0.6));
                continue;
            }
        }
        // A popup or a menu: the first way forward Tab reaches.
        const std::vector<std::string> round = TabRound(game);
        const auto way = std::find_first_of(forward.begin(), forward.end(), round.begin(), round.end());
        if (way == forward.end()) {
            game(Advance(0.5));  // a panel still fading in, a level still being set up
            continue;
        }
        // A panel still fading out offers its buttons for a moment: look again then.
        if (!Press(game, *way)) continue;
        pressed.insert(*way);
        game(Advance(1));
    }
    state = State(game);
    ASSERT_EQ(state["screen"], "game") << state.dump();
    ASSERT_EQ(state["level"]["gameLevelNumber"], 10) << state.dump();
    for (const char* way : {"PlayButton", "NextButton", "OkButton", "CollectButton"})
        EXPECT_TRUE(pressed.count(way)) << way << " was never pressed on the way";
    EXPECT_EQ(state["statistics"]["levelsCompleted"], 9) << state["statistics"].dump();

    // Back: Escape first takes back the letters being spelt, then presses the back button.
    const std::string first = state["level"]["words"][0]["word"].get<std::string>();
    ASSERT_TRUE(game(Json{{"cmd", "key"}, {"text", std::string(1, static_cast<char>(std::tolower(first[0])))}})["handled"].get<bool>());
    EXPECT_FALSE(State(game)["strip"].get<std::string>().empty());
    Key(game, "Escape");
    state = State(game);
    EXPECT_TRUE(state["strip"].get<std::string>().empty());
    EXPECT_EQ(state["screen"], "game");
    Key(game, "Escape");
    game(Advance(1));
    EXPECT_EQ(State(game)["screen"], "main");
    EXPECT_TRUE(ErrorLines(ReadFile(root / "stderr.txt")).empty()) << ReadFile(root / "stderr.txt");
}

// Rows of a list scrolled out of sight are reached by the keys too: Down and Tab past the last
// row in sight scroll the next one into view and focus it, Up brings the first ones back, and
// Enter opens the level that was under the fold.
TEST_F(KeyboardMenus, DownAndTabScrollTheLevelListToRowsOutOfSight) {
    LiveSession game(root / "data");
    for (const Json& command : FirstStart("EN")) ASSERT_TRUE(game(command).value("ok", false)) << command.dump();
    // The first category done, so each of its levels is open in the list.
    const Json played = game(Json{{"cmd", "autoplay"}, {"levels", 20}, {"hintEvery", 0}});
    ASSERT_EQ(played["played"], 20) << played.dump();
    game(Advance(3));
    ASSERT_TRUE(Press(game, "CollectButton"));
    game(Advance(3));
    Key(game, "Escape");
    game(Advance(2));
    ASSERT_EQ(State(game)["screen"], "main");
    ASSERT_TRUE(Press(game, "PacksButton"));
    game(Advance(2));
    ASSERT_TRUE(Press(game, "CategoryRow"));
    game(Advance(2));
    ASSERT_EQ(State(game)["screen"], "level");

    // Screen heights of the level rows, top first, and how many a tap reaches.
    auto rows = [&game](int* reachable) {
        std::vector<float> tops;
        *reachable = 0;
        const Json answer = game(Cmd("elements"));
        for (const Json& e : answer["elements"])
            if (e["name"] == "LevelRow") {
                tops.push_back(e["y"].get<float>());
                *reachable += e["interactable"].get<bool>() ? 1 : 0;
            }
        std::sort(tops.begin(), tops.end());
        return tops;
    };
    int reachable = 0;
    const std::vector<float> before = rows(&reachable);
    ASSERT_EQ(before.size(), 20u);
    ASSERT_LT(reachable, 15) << "the list fits the screen: nothing to scroll";

    for (int i = 0; i < 60 && Focus(game) != "LevelRow"; ++i) Key(game, "Tab");
    ASSERT_EQ(Focus(game), "LevelRow");
    // Down as far as the list goes (seven lines of three) and further: the focus stays on its
    // last line.
    for (int i = 0; i < 9; ++i) {
        Key(game, "Down");
        ASSERT_EQ(Focus(game), "LevelRow") << "after Down " << i + 1;
    }
    const std::vector<float> scrolled = rows(&reachable);
    ASSERT_EQ(scrolled.size(), before.size());
    EXPECT_LT(scrolled.front(), before.front() - 100) << "the rows moved up";
    // Up the six lines to the top again and down by Tab, one row at a time, to the 17th level.
    for (int i = 0; i < 6; ++i) {
        Key(game, "Up");
        ASSERT_EQ(Focus(game), "LevelRow") << "after Up " << i + 1;
    }
    EXPECT_GT(rows(&reachable).front(), scrolled.front() + 100) << "Up scrolled the first rows back";
    for (int i = 0; i < 16; ++i) {
        Key(game, "Tab");
        ASSERT_EQ(Focus(game), "LevelRow") << "after Tab " << i + 1;
    }
    ASSERT_TRUE(Key(game, "Enter")["handled"].get<bool>());
    game(Advance(2));
    Json state = State(game);
    ASSERT_EQ(state["screen"], "game") << state.dump();
    EXPECT_EQ(state["level"]["categoryLevelNumber"], 17);

    // A drag takes the ring away; the keys then start again from a button in sight.
    Key(game, "Escape");
    game(Advance(2));
    ASSERT_EQ(State(game)["screen"], "level");
    for (int i = 0; i < 60 && Focus(game) != "LevelRow"; ++i) Key(game, "Tab");
    for (int i = 0; i < 3; ++i) Key(game, "Down");
    ASSERT_EQ(Focus(game), "LevelRow");
    const std::vector<float> beforeDrag = rows(&reachable);
    const float x = 270, y = 400;
    for (const Json& step : {Json{{"cmd", "pointer"}, {"action", "down"}, {"x", x}, {"y", y}},
                             Json{{"cmd", "pointer"}, {"action", "move"}, {"x", x}, {"y", y + 150}},
                             Json{{"cmd", "pointer"}, {"action", "move"}, {"x", x}, {"y", y + 300}},
                             Json{{"cmd", "pointer"}, {"action", "up"}, {"x", x}, {"y", y + 300}}})
        game(step);
    game(Advance(0.5));
    EXPECT_TRUE(State(game)["focus"].is_null()) << "the ring stayed after the drag";
    EXPECT_GT(rows(&reachable).front(), beforeDrag.front() + 100) << "the drag scrolled the list back up";
    Key(game, "Tab");
    EXPECT_FALSE(Focus(game).empty());
    EXPECT_TRUE(ErrorLines(ReadFile(root / "stderr.txt")).empty()) << ReadFile(root / "stderr.txt");
}

}  // namespace
}  // namespace e2e
