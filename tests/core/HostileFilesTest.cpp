// Hostile files in every place the game reads one: the save file, a level file, the word file and
// the preference file, each given the same table of bad contents. Each must give a log line where
// the content is unusable and a sound fallback: the game starts, nothing stored is overwritten,
// and what can be read is kept. A byte-order mark and CRLF line ends are not faults at all.
// The save file, a level file and the preference file also get wrong types in every field, the
// save file duplicate level ids.
#include "GameFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

using namespace game_testing;
namespace fs = std::filesystem;

namespace {

struct Hostile {
    const char* name;
    std::string (*make)(const std::string& good);
    bool usable;  // the content still says what the good file said
};

std::string Truncated(const std::string& good) { return good.substr(0, good.size() / 2); }
std::string Binary(const std::string&) {
    std::string out;
    for (int i = 0; i < 4096; ++i) out += static_cast<char>((i * 131 + 7) % 256);
    return out;
}
std::string Huge(const std::string&) { return std::string(50u << 20, '\x01'); }
std::string DeeplyNested(const std::string&) { return std::string(100000, '[') + std::string(100000, ']'); }
std::string InvalidUtf8(const std::string& good) {
    std::string out = good;
    const size_t quote = out.find('"', out.find(':') + 1);
    out.insert(quote + 1, "\xC3\x28\xFF\xFE");
    return out;
}
std::string WithBom(const std::string& good) { return "\xEF\xBB\xBF" + good; }
std::string WithCrlf(const std::string& good) {
    std::string out;
    for (char c : good) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out + "\r\n";
}

const Hostile kCases[] = {
    {"empty", [](const std::string&) { return std::string(); }, false},
    {"binary", Binary, false},
    {"truncated", Truncated, false},
    {"50 MB", Huge, false},
    {"deeply nested", DeeplyNested, false},
    {"invalid UTF-8", InvalidUtf8, false},
    {"byte-order mark", WithBom, true},
    {"CRLF", WithCrlf, true},
};

class HostileFiles : public GameFixture {
protected:
    fs::path DataFile(const char* name) { return platform->paths().DataFile(name); }
    void Write(const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // The files moved aside next to `file`, with their contents.
    std::vector<std::string> Aside(const fs::path& file) {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().rfind(file.filename().string() + ".corrupt-", 0) == 0)
                out.push_back(engine::Files::ReadText(entry.path()).value_or(""));
        return out;
    }
    void RemoveAside(const fs::path& file) {
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().rfind(file.filename().string() + ".corrupt-", 0) == 0)
                fs::remove(entry.path());
    }
};

TEST_F(HostileFiles, SaveFile) {
    const std::string good = "{\"levels\":[{\"id\":\"L1\",\"data\":{\"completed\":true}}],\n\"coins\":77,\n\"game_points\":9}";
    for (const Hostile& c : kCases) {
        SCOPED_TRACE(c.name);
        RemoveAside(DataFile("save.json"));
        prefs().DeleteKey("Coins");
        const std::string text = c.make(good);
        Write(DataFile("save.json"), text);
        engine::LogCapture log;
        GameController& game = Start();
        if (c.usable) {
            EXPECT_EQ(game.Coins, 77);
            EXPECT_EQ(game.GamePoints, 9);
            ASSERT_NE(game.GetLevelSaveData("L1"), nullptr);
            EXPECT_TRUE(game.GetLevelSaveData("L1")->completed);
            EXPECT_FALSE(log.Contains("save.json"));
        } else {
            EXPECT_EQ(game.Coins, game.coinsToStart) << "a fresh start";
            EXPECT_EQ(game.GamePoints, 0);
            EXPECT_TRUE(log.Contains("save.json", engine::LogLevel::Error));
            const std::vector<std::string> aside = Aside(DataFile("save.json"));
            ASSERT_EQ(aside.size(), 1u) << "the unreadable file is kept aside";
            EXPECT_TRUE(aside[0] == text) << "and kept whole";
        }
        game.Save();
        EXPECT_TRUE(engine::Json::Parse(engine::Files::ReadText(DataFile("save.json")).value_or(""), "save"));
        engine->scenes().UnloadActive();
    }
}

TEST_F(HostileFiles, SaveFileWithWrongTypesInEveryFieldIsKeptAsideAndItsReadableRecordsStay) {
    const std::string text = R"({"levels":[{"id":"L1","data":{"completed":true}},{"id":7,"data":[]},"x",)"
                             R"({"id":"L2","data":{"found_words":{},"hint_indices":"no","character_grid":1,)"
                             R"("completed":"yes","extra_words":[]}}],"coins":"lots","game_points":[1],)"
                             R"("num_levels_till_ad_shown":{}})";
    Write(DataFile("save.json"), text);
    prefs().SetInt("Coins", 120);
    engine::LogCapture log;
    GameController& game = Start();
    EXPECT_EQ(game.Coins, 120) << "the stored balance";
    ASSERT_NE(game.GetLevelSaveData("L1"), nullptr);
    EXPECT_TRUE(game.GetLevelSaveData("L1")->completed) << "a readable record stays";
    EXPECT_TRUE(log.Contains("save.json", engine::LogLevel::Warning));
    const std::vector<std::string> aside = Aside(DataFile("save.json"));
    ASSERT_EQ(aside.size(), 1u) << "the next save drops what could not be read: the original goes aside first";
    EXPECT_EQ(aside[0], text);
    game.StartLevel(0, 0, 1);
    game.Save();
    EXPECT_TRUE(engine::Json::Parse(engine::Files::ReadText(DataFile("save.json")).value_or(""), "save"));
}

TEST_F(HostileFiles, SaveFileWithDuplicateIdsKeepsTheFinishedLevelAndTheOriginal) {
    // A finished record followed by an unfinished one of the same level, and the other way round.
    const std::string text = R"({"levels":[{"id":"L1","data":{"completed":true}},)"
                             R"({"id":"L1","data":{"completed":false,"found_words":["CAT"]}},)"
                             R"({"id":"L2","data":{"completed":false}},{"id":"L2","data":{"completed":true}}],)"
                             R"("coins":5,"game_points":3})";
    Write(DataFile("save.json"), text);
    engine::LogCapture log;
    GameController& game = Start();
    for (const char* id : {"L1", "L2"}) {
        ASSERT_NE(game.GetLevelSaveData(id), nullptr) << id;
        EXPECT_TRUE(game.GetLevelSaveData(id)->completed) << id;
    }
    EXPECT_TRUE(log.Contains("a second record of \"L1\"", engine::LogLevel::Warning));
    const std::vector<std::string> aside = Aside(DataFile("save.json"));
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0], text);
}

TEST_F(HostileFiles, LevelFile) {
    const std::string good = List("L1", "CAT", {"CAT", "ACT"});
    for (const Hostile& c : kCases) {
        SCOPED_TRACE(c.name);
        packs = {PackInfo{}};
        packs[0].packName = "P";
        packs[0].categoryInfos.push_back(MakeCategory("C", {c.make(good), List("L2", "DOG", {"DOG"})}));
        engine::LogCapture log;
        GameController& game = Start();
        game.StartLevel(0, 0, 0);
        const ActiveLevel* level = game.CurrentActiveLevel();
        if (c.usable) {
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->levelData->Id(), "L1");
            EXPECT_EQ(level->levelData->Words().size(), 2u);
            EXPECT_FALSE(log.Contains("LevelData"));
        } else {
            EXPECT_TRUE(log.Contains("LevelData", engine::LogLevel::Error) ||
                        log.Contains("LevelData", engine::LogLevel::Warning));
            EXPECT_TRUE(level == nullptr || level->levelData->Id() != "L1") << "the broken level is not played";
            game.StartLevel(0, 0, 1);
            ASSERT_NE(game.CurrentActiveLevel(), nullptr) << "the next level still plays";
            EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "L2");
        }
        engine->scenes().UnloadActive();
    }
}

TEST_F(HostileFiles, LevelFileWithWrongTypesIsNotPlayedAndTheNextLevelIs) {
    const char* const texts[] = {
        R"({"id":7,"type":"grid","letters":["C","A","T"],"words":{"word":"CAT"},"rowCount":"3","colCount":null})",
        R"({"id":"L1","type":0,"letters":"CAT","words":[{"word":5,"awardCoins":"no","vertical":"yes","rowIndex":"0",)"
        R"("colIndex":[],"coinIndices":"x"}],"rowCount":3,"colCount":3})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        packs = {PackInfo{}};
        packs[0].packName = "P";
        packs[0].categoryInfos.push_back(MakeCategory("C", {text, List("L2", "DOG", {"DOG"})}));
        engine::LogCapture log;
        GameController& game = Start();
        game.StartLevel(0, 0, 0);
        EXPECT_TRUE(log.Contains("LevelData", engine::LogLevel::Error) ||
                    log.Contains("LevelData", engine::LogLevel::Warning));
        const ActiveLevel* level = game.CurrentActiveLevel();
        EXPECT_TRUE(level == nullptr || level->levelData->Id() != "L1") << "the broken level is not played";
        game.StartLevel(0, 0, 1);
        ASSERT_NE(game.CurrentActiveLevel(), nullptr);
        EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "L2");
        engine->scenes().UnloadActive();
    }
}

TEST_F(HostileFiles, WordFile) {
    const std::string good = "ACT\nTAC\nCAT\nTA";
    for (const Hostile& c : kCases) {
        SCOPED_TRACE(c.name);
        words = c.make(good);
        GameController& game = Start();
        if (c.usable) {
            for (const char* w : {"ACT", "TAC", "CAT", "TA"}) EXPECT_TRUE(game.AllWords().Contains(w)) << w;
        }
        // Whatever the file held, play goes on: a word of the level is still taken.
        game.StartLevel(0, 0, 0);
        Spell({"CAT"});
        EXPECT_TRUE(Record().IsFound("CAT") || Record().completed);
        engine->scenes().UnloadActive();
    }
}

TEST_F(HostileFiles, PreferenceFile) {
    const std::string good = "{\n\"Coins\": 321,\n\"Language\": \"EN\"\n}";
    for (const Hostile& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / ("prefs-" + std::to_string(&c - kCases) + ".json");
        const std::string text = c.make(good);
        Write(file, text);
        engine::LogCapture log;
        {
            engine::Preferences store(file);
            if (c.usable) {
                EXPECT_EQ(store.GetInt("Coins"), 321);
                EXPECT_EQ(store.GetString("Language"), "EN");
                EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
            } else {
                EXPECT_TRUE(store.Keys().empty());
                EXPECT_TRUE(log.Contains(file.string()));
                EXPECT_FALSE(store.movedAsideFile().empty());
                EXPECT_TRUE(engine::Files::ReadText(store.movedAsideFile()).value_or("") == text) << "kept whole";
            }
            store.SetInt("Coins", 5);
            EXPECT_TRUE(store.Save());
        }
        EXPECT_EQ(engine::Preferences(file).GetInt("Coins"), 5);
    }
}

TEST_F(HostileFiles, PreferenceFileWithWrongTypesKeepsTheReadableValues) {
    const fs::path file = dir.path() / "typed.json";
    const std::string text = R"({"Coins":"12","Level":[1],"Sound":{"on":1},"Big":99999999999,"Name":"Ada","Ok":3})";
    Write(file, text);
    engine::LogCapture log;
    engine::Preferences store(file);
    EXPECT_EQ(store.GetString("Coins"), "12");
    EXPECT_EQ(store.GetString("Name"), "Ada");
    EXPECT_EQ(store.GetInt("Ok"), 3);
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_FALSE(store.HasKey("Big"));
    EXPECT_TRUE(log.Contains("Level", engine::LogLevel::Warning));
    EXPECT_EQ(engine::Files::ReadText(store.movedAsideFile()).value_or(""), text);
}

}  // namespace
