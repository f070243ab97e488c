// Long play through the driver's autoplay: hundreds of levels of one language played through the
// wheel, with the game's books checked after every level, and memory that stays flat.
// LEXILINK_SOAK_LEVELS sets the number of levels (300 by default); LEXILINK_SOAK_ALL=1 plays every
// level of every language once instead, LEXILINK_SOAK_LANGUAGES="TR,EN" only of those (see
// docs/proof.md).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "e2e/DriverSession.h"

namespace {

using namespace e2e;

constexpr int kHintPrice = 100, kLevelReward = 30, kExtraWordsReward = 30, kTutorialGift = 300;
// The level-complete popup's video on every seventh level of an autoplay command, watched to its
// end and closed early by turns.
constexpr int kVideoEvery = 7;
// English shows an interstitial after every fifth level.
constexpr int kInterstitialEvery = 5;

int PointsFor(int gameLevelNumber, int letters) {
    return letters * static_cast<int>(std::nearbyint(std::sqrt(static_cast<float>(gameLevelNumber))));
}

// Checks one autoplay answer level by level against the catalogue; returns the final coins.
void CheckBooks(const Json& autoplay, const std::vector<LevelPlace>& order, int firstLevelNumber, int& coins,
                int& points) {
    ASSERT_TRUE(autoplay.value("ok", false)) << autoplay.dump();
    EXPECT_EQ(autoplay["errors"], Json::array());
    const Json& levels = autoplay["levels"];
    for (size_t k = 0; k < levels.size(); ++k) {
        const Json& level = levels[k];
        const int n = firstLevelNumber + static_cast<int>(k);
        SCOPED_TRACE("level " + std::to_string(n) + " " + level["id"].get<std::string>());
        ASSERT_EQ(level["gameLevelNumber"], n);

        // The strip starts each level empty.
        EXPECT_EQ(level["stripAtStart"], "");

        // Coins: each action moved them by its own price only, and nothing else moved them; the
        // balance never went below zero.
        EXPECT_EQ(level["coinsBefore"], coins);
        const LevelPlace& place = order[static_cast<size_t>(n - 1)];
        // The category's coins come with the reward of its last level, whichever button takes it.
        auto rewardWithCategory = [&place](int delta, int reward) {
            return delta == reward || (place.lastOfCategory && delta == reward + place.categoryCoins);
        };
        int booked = 0;
        bool fullVideo = false;
        for (const Json& action : level["actions"]) {
            const std::string what = action["action"];
            const int delta = action["coins"];
            booked += delta;
            EXPECT_GE(coins + booked, 0) << action.dump();
            if (what == "video_x3") {
                // Every video offer shows an advert, and pays only when it is watched to its end.
                EXPECT_TRUE(action["advertShown"].get<bool>()) << action.dump();
                fullVideo = action["watched"] == "full";
                EXPECT_TRUE(rewardWithCategory(delta, fullVideo ? 3 * kLevelReward : 0)) << action.dump();
                continue;
            }
            if (what == "collect_tutorial") {
                EXPECT_EQ(n, 2) << "the first level's tip opens at the second";
                EXPECT_EQ(delta, kTutorialGift) << action.dump();
                continue;
            }
            if (what == "reward" && fullVideo) {
                // The full video took the reward and moved on: nothing more to pay.
                EXPECT_TRUE(rewardWithCategory(delta, 0)) << action.dump();
                continue;
            }
            if (what == "hint") {
                // A revealed letter may stand on a coin square, which pays one coin.
                EXPECT_GE(delta, -kHintPrice) << action.dump();
                EXPECT_LE(delta, -kHintPrice + 1) << action.dump();
            } else if (what == "spell") {
                // Autoplay spells only words not yet found, and one extra word: any other ending
                // is the game ignoring or misjudging a word.
                EXPECT_TRUE(action["ending"] == "correct" || action["ending"] == "extra") << action.dump();
                if (action["ending"] == "correct") {
                    EXPECT_GE(delta, 0) << action.dump();
                    EXPECT_LE(delta, static_cast<int>(action["word"].get<std::string>().size())) << action.dump();
                } else {
                    EXPECT_EQ(delta, 0) << action.dump();
                }
            } else if (what == "collect_category" || what == "collect_milestone") {
                // The popup pays what it shows.
                EXPECT_GT(action["shown"], 0) << action.dump();
                EXPECT_EQ(delta, action["shown"]) << action.dump();
            } else if (what == "collect_extra_words") {
                EXPECT_EQ(delta, kExtraWordsReward) << action.dump();
            } else if (what == "reward") {
                if (place.lastOfCategory && delta != kLevelReward) {
                    EXPECT_EQ(delta, kLevelReward + place.categoryCoins) << action.dump();
                } else {
                    EXPECT_EQ(delta, kLevelReward) << action.dump();
                }
            } else {
                EXPECT_EQ(delta, 0) << action.dump();
            }
        }
        coins += booked;
        EXPECT_EQ(level["coinsAfter"], coins);
        EXPECT_EQ(level["storedCoins"], coins);

        // Points: exactly this level's award.
        EXPECT_EQ(level["pointsBefore"], points);
        points += PointsFor(n, level["letters"]);
        EXPECT_EQ(level["pointsAfter"], points);

        // The finished level's record: completed, with nothing left of the attempt.
        EXPECT_EQ(level["record"],
                  Json({{"completed", true}, {"foundWords", 0}, {"hintsUsed", 0}, {"extraWords", 0}, {"filledSquares", 0}}));

        // The next-level pointer: the first level not yet finished, none skipped.
        if (static_cast<size_t>(n) < order.size()) {
            const LevelPlace& next = order[static_cast<size_t>(n)];
            EXPECT_EQ(level["next"], Json({{"packIndex", next.packIndex},
                                           {"categoryIndex", next.categoryIndex},
                                           {"levelIndex", next.levelIndex}}));
        }
    }
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override { root = ScratchDirectory("soak"); }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

// One language of a soak run: the code its entry on the language page carries, the folder of its
// content and the game scene it opens.
struct SoakLanguage {
    std::string code, locale, scene;
};

const std::vector<SoakLanguage>& AllLanguages() {
    static const std::vector<SoakLanguage> languages{
        {"TR", "tr", "Main_Grid"},           {"EN", "en", "Main_Grid_English"},
        {"AZ", "az", "Main_Grid_Azeri"},      {"RU", "ru", "Main_Grid_Russian"},
        {"ES", "es", "Main_Grid_Ispanya"},    {"PT", "pt", "Main_Grid_Portekiz"},
        {"YU", "el", "Main_Grid_Yunanca"},    {"BU", "bg", "Main_Grid_Bulgarca"},
        {"Lİ", "lt", "Main_Grid_Litvanca"},   {"MA", "hu", "Main_Grid_Macarca"},
        {"AL", "de", "Main_Grid_Almanca"},    {"FR", "fr", "Main_Grid_Fransızca"},
        {"HL", "nl", "Main_Grid_Hollandaca"}, {"UK", "uk", "Main_Grid_Ukraynaca"},
    };
    return languages;
}

// A first start in `language`, `total` levels played, the books checked level by level, on disk
// and in memory.
void SoakOneLanguage(const fs::path& root, const SoakLanguage& language, int total) {
    SCOPED_TRACE("language " + language.code);
    // Levels are played ten to a command: the answer of one autoplay command holds every level's
    // books, and a single answer of hundreds of levels would weigh in the memory figures.
    const int chunk = 10;
    const fs::path dataDir = root / ("data-" + language.locale);
    fs::create_directories(dataDir);
    std::vector<Json> script = FirstStart(language.code);
    const size_t startAnswer = script.size();
    script.push_back(Cmd("state"));
    std::vector<size_t> runAnswers;
    // Memory after the first chunk and after 300 levels (or all of them, when fewer).
    const int lateMemoryLevels = std::min(total, 300);
    [[maybe_unused]] size_t earlyMemory = 0, lateMemory = 0;
    for (int played = 0; played < total; played += chunk) {
        const int levels = std::min(chunk, total - played);
        runAnswers.push_back(script.size());
        script.push_back(Json{{"cmd", "autoplay"}, {"levels", levels}, {"videoEvery", kVideoEvery}});
        if (played == 0) {
            earlyMemory = script.size();
            script.push_back(Cmd("memory"));
        }
        if (played < lateMemoryLevels && played + levels >= lateMemoryLevels) {
            lateMemory = script.size();
            script.push_back(Cmd("memory"));
        }
    }
    const size_t endAnswer = script.size();
    script.push_back(Cmd("state"));
    script.push_back(Cmd("quit"));
    // Online, so that the analytics events are written.
    const Session session = RunSession(dataDir, script, "LEXILINK_ONLINE=1");
    ASSERT_EQ(session.answers.size(), script.size()) << session.log;
    for (size_t i = 0; i < session.answers.size(); ++i)
        ASSERT_TRUE(session.answers[i].value("ok", false)) << script[i].dump() << " → " << session.answers[i].dump();

    const std::vector<LevelPlace> order = CatalogueOrder(language.locale);
    const Json& start = session.answers[startAnswer];
    ASSERT_EQ(start["scene"], language.scene);
    int coins = start["coins"], points = start["gamePoints"];
    std::vector<const Json*> runs;
    int levelNumber = 1;
    for (size_t index : runAnswers) {
        const Json& run = session.answers[index];
        ASSERT_EQ(run["played"], script[index]["levels"]) << run.value("stopped", "");
        CheckBooks(run, order, levelNumber, coins, points);
        levelNumber += run["played"].get<int>();
        runs.push_back(&run);
    }

    // A hint on every fifth level, an extra word on each, its reward taken when the counter fills;
    // the tip once; a video on every seventh level.
    int hints = 0, extras = 0, collects = 0, tips = 0, videos = 0;
    std::vector<int> interstitialLevels;
    for (const Json* run : runs)
        for (const Json& level : (*run)["levels"])
            for (const Json& action : level["actions"]) {
                hints += action["action"] == "hint";
                extras += action["action"] == "spell" && action["ending"] == "extra";
                collects += action["action"] == "collect_extra_words";
                tips += action["action"] == "collect_tutorial";
                videos += action["action"] == "video_x3";
                // Booked with the level whose completion showed it.
                if (action["action"] == "close_interstitial") interstitialLevels.push_back(level["gameLevelNumber"]);
            }
    EXPECT_GE(hints, total / 5 - 1);
    EXPECT_GE(extras, total / 2);
    EXPECT_GE(collects, extras / 30);
    EXPECT_EQ(tips, 1);
    // Autoplay counts its levels per command.
    int videoLevels = 0;
    for (const Json* run : runs) videoLevels += (*run)["played"].get<int>() / kVideoEvery;
    EXPECT_EQ(videos, videoLevels);
    // An interstitial stays until it is closed: one closed by the player for every fifth level.
    std::vector<int> expectedInterstitials;
    for (int n = kInterstitialEvery; n <= total; n += kInterstitialEvery) expectedInterstitials.push_back(n);
    EXPECT_EQ(interstitialLevels, expectedInterstitials);

    // Analytics: one start and one complete event for every level played.
    std::map<std::string, int> progressions;
    {
        std::istringstream lines(ReadFile(dataDir / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const Json event = Json::parse(line, nullptr, false);
            if (event.is_object() && event.value("event", "") == "progression") ++progressions[event["progression"]];
        }
    }
    for (int n = 1; n <= total; ++n) {
        EXPECT_EQ(progressions["Start_Level_" + std::to_string(n)], 1) << "level " << n;
        EXPECT_EQ(progressions["Complete_Level_" + std::to_string(n)], 1) << "level " << n;
    }

    const Json& end = session.answers[endAnswer];
    EXPECT_EQ(end["coins"], coins);
    EXPECT_EQ(end["gamePoints"], points);
    EXPECT_TRUE(ErrorLines(session.log).empty()) << ErrorLines(session.log).front();

    // What is on disk: every finished level completed with an empty attempt, the same coins and points.
    const Json save = Json::parse(ReadFile(dataDir / "save.json"));
    EXPECT_EQ(save["coins"], coins);
    EXPECT_EQ(save["game_points"], points);
    std::set<std::string> played;
    for (const Json* run : runs)
        for (const Json& level : (*run)["levels"]) played.insert(level["id"].get<std::string>());
    size_t completedOnDisk = 0;
    for (const Json& entry : save["levels"]) {
        if (!played.count(entry["id"].get<std::string>())) continue;
        const Json& data = entry["data"];
        EXPECT_TRUE(data["completed"].get<bool>()) << entry.dump();
        EXPECT_EQ(data["found_words"], Json::array()) << entry.dump();
        // A fresh attempt: no hint flag set, no letter on the board (0: no square, 32: an empty one).
        for (const Json& hint : data["hint_indices"])
            for (const Json& flag : hint["value"]) EXPECT_FALSE(flag.get<bool>()) << entry.dump();
        for (const Json& row : data["character_grid"])
            for (const Json& square : row) EXPECT_TRUE(square == 0 || square == 32) << entry.dump();
        ++completedOnDisk;
    }
    EXPECT_EQ(completedOnDisk, played.size());
    EXPECT_EQ(played.size(), static_cast<size_t>(total));

    // Memory: after 300 levels within a tenth of what it was after the first few. The sanitizers
    // keep freed memory in quarantine, so the figure means nothing there.
#if !defined(__SANITIZE_ADDRESS__)
    const double early = session.answers[earlyMemory]["residentBytes"], late = session.answers[lateMemory]["residentBytes"];
    EXPECT_LE(late, early * 1.10) << "resident memory grew from " << early << " to " << late << " bytes";
#endif
}

TEST_F(Soak, HundredsOfLevelsKeepTheBooksAndTheMemoryFlat) {
    if (EnvInt("LEXILINK_SOAK_ALL", 0) == 1) {
        // LEXILINK_SOAK_LANGUAGES="TR,EN" keeps the long run to those languages, so that it can be
        // spread over several processes.
        const char* only = std::getenv("LEXILINK_SOAK_LANGUAGES");
        const std::string chosen = only ? "," + std::string(only) + "," : "";
        int soaked = 0;
        for (const SoakLanguage& language : AllLanguages()) {
            if (!chosen.empty() && chosen.find("," + language.code + ",") == std::string::npos) continue;
            SoakOneLanguage(root, language, static_cast<int>(CatalogueOrder(language.locale).size()));
            ++soaked;
        }
        EXPECT_GT(soaked, 0) << "no language of LEXILINK_SOAK_LANGUAGES is known";
        return;
    }
    SoakOneLanguage(root, AllLanguages()[1], std::max(20, EnvInt("LEXILINK_SOAK_LEVELS", 300)));
}

}  // namespace
