// Hostile files in every place the game reads one: the save file, a level file, the word file and
// the preference file, each given the same table of bad contents. Each must give a log line where
// the content is unusable and a sound fallback: the game starts, nothing stored is overwritten,
// and what can be read is kept. A byte-order mark and CRLF line ends are not faults at all.
// The save file, a level file and the preference file also get wrong types in every field, the
// save file duplicate level ids. Levels, saved records and pictures beyond the limits the game
// sets are refused, and so is anything that is not a regular file in a file's place.
#include "GameFixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "core/LevelLimits.h"
#include "engine/platform/Files.h"
#include "engine/render/PictureFile.h"

using namespace game_testing;
namespace fs = std::filesystem;

namespace {

// One row of the shared table. `make` turns the good content of whichever file is tested into the
// bad one, so the same rows serve JSON and the plain word list. It is a plain function pointer, so
// only free functions and lambdas without captures fit.
struct Hostile {
    const char* name;
    std::string (*make)(const std::string& good);
    bool usable;  // the content still says what the good file said
};

// Integer division keeps the shorter half. The preference text of 34 characters is cut after 17,
// just past the quote that opens "Language", so a string and the object are left open.
std::string Truncated(const std::string& good) { return good.substr(0, good.size() / 2); }
// 131 is odd, so the sequence runs through all 256 byte values before it repeats: 7, 138, 13 and
// so on, 16 full rounds in 4096 bytes. The content includes NUL and is the same on each run.
std::string Binary(const std::string&) {
    std::string out;
    for (int i = 0; i < 4096; ++i) out += static_cast<char>((i * 131 + 7) % 256);
    return out;
}
// 50u << 20 is 52,428,800 bytes. The byte 0x01 is not allowed unescaped anywhere in JSON, so the
// JSON readers meet an error at the first character.
std::string Huge(const std::string&) { return std::string(50u << 20, '\x01'); }
// The brackets balance, so the grammar of JSON is kept and it is the depth of 100000 that strains
// a parser. One that recurses for each level without a bound could run out of stack.
std::string DeeplyNested(const std::string&) { return std::string(100000, '[') + std::string(100000, ']'); }
// Puts bytes that cannot be UTF-8 inside a quoted string: C3 announces a second byte that 28 is
// not, and FF and FE never occur in UTF-8. In the save file they land in the first "id" key, in
// the preference file in the "Language" key.
std::string InvalidUtf8(const std::string& good) {
    std::string out = good;
    // The word list has neither colon nor quote. find() then gives npos, and npos + 1 wraps to 0,
    // so the search starts at the front and the insertion below also happens at position 0 instead
    // of throwing.
    const size_t quote = out.find('"', out.find(':') + 1);
    out.insert(quote + 1, "\xC3\x28\xFF\xFE");
    return out;
}
std::string WithBom(const std::string& good) { return "\xEF\xBB\xBF" + good; }
// Expects good text with bare \n line ends, as a \r\n in it would become \r\r\n. A last line end
// is added too, so "TA" at the end of the word list becomes "TA\r\n".
std::string WithCrlf(const std::string& good) {
    std::string out;
    for (char c : good) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out + "\r\n";
}

// The preference test names its files by the position of a row, and the tests choose their
// expectations by `usable` alone. A new row therefore needs no other change, but it must be right
// for all four kinds of file.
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
    // Can be asked before Start(), which the tests rely on: they place the save file first and
    // start the game on it afterwards.
    fs::path DataFile(const char* name) { return platform->paths().DataFile(name); }
    // Binary mode keeps line ends and NUL bytes as given, which the later byte-for-byte
    // comparisons need. The stream closes on return, so the content is flushed before anything
    // reads the file.
    void Write(const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // The files moved aside next to `file`, with their contents.
    std::vector<std::string> Aside(const fs::path& file) {
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        // An entry that cannot be read as text still counts, as an empty string, and the order of
        // the result is whatever the directory gives.
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().rfind(file.filename().string() + ".corrupt-", 0) == 0)
                out.push_back(engine::Files::ReadText(entry.path()).value_or(""));
        return out;
    }
    // Clears what an earlier pass moved aside, so that a count of exactly one speaks for the
    // current pass. remove_all is needed because a directory may have been put in the file's place
    // and moved aside as well.
    void RemoveAside(const fs::path& file) {
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().rfind(file.filename().string() + ".corrupt-", 0) == 0)
                fs::remove_all(entry.path());
    }
};

// Runs the table against the save file. Usable content must load in silence, while unusable
// content must give the starting values, an error line and one untouched copy aside. In both cases
// a later save must leave a file that parses.
TEST_F(HostileFiles, SaveFile) {
    const std::string good = "{\"levels\":[{\"id\":\"L1\",\"data\":{\"completed\":true}}],\n\"coins\":77,\n\"game_points\":9}";
    for (const Hostile& c : kCases) {
        SCOPED_TRACE(c.name);
        RemoveAside(DataFile("save.json"));
        // The balance also lives in the preferences, and a start can take it from there. A value
        // left by the pass before would hide whether the game really fell back to coinsToStart.
        prefs().DeleteKey("Coins");
        const std::string text = c.make(good);
        Write(DataFile("save.json"), text);
        // The capture has to exist before Start(), because the save file is read while the game
        // starts.
        engine::LogCapture log;
        GameController& game = Start();
        if (c.usable) {
            EXPECT_EQ(game.Coins, 77);
            EXPECT_EQ(game.GamePoints, 9);
            ASSERT_NE(game.GetLevelSaveData("L1"), nullptr);
            EXPECT_TRUE(game.GetLevelSaveData("L1")->completed);
            // No level is given, so a line of any severity that names the save file fails the
            // check: a byte-order mark or CRLF must pass without remark.
            EXPECT_FALSE(log.Contains("save.json"));
        } else {
            EXPECT_EQ(game.Coins, game.coinsToStart) << "a fresh start";
            EXPECT_EQ(game.GamePoints, 0);
            EXPECT_TRUE(log.Contains("save.json", engine::LogLevel::Error));
            const std::vector<std::string> aside = Aside(DataFile("save.json"));
            ASSERT_EQ(aside.size(), 1u) << "the unreadable file is kept aside";
            // Comparing inside EXPECT_TRUE keeps a failure short. EXPECT_EQ would print both
            // strings, and one of them can be 50 MB long.
            EXPECT_TRUE(aside[0] == text) << "and kept whole";
        }
        game.Save();
        EXPECT_TRUE(engine::Json::Parse(engine::Files::ReadText(DataFile("save.json")).value_or(""), "save"));
        engine->scenes().UnloadActive();
    }
}

// This text is well-formed JSON, so the fault lies in single fields and not in the whole file.
// That is why a warning is expected here, where unparsable content gives an error, and why the
// sound record of L1 survives.
TEST_F(HostileFiles, SaveFileWithWrongTypesInEveryFieldIsKeptAsideAndItsReadableRecordsStay) {
    const std::string text = R"({"levels":[{"id":"L1","data":{"completed":true}},{"id":7,"data":[]},"x",)"
                             R"({"id":"L2","data":{"found_words":{},"hint_indices":"no","character_grid":1,)"
                             R"("completed":"yes","extra_words":[]}}],"coins":"lots","game_points":[1],)"
                             R"("num_levels_till_ad_shown":{}})";
    Write(DataFile("save.json"), text);
    // Must be stored before Start(). "coins":"lots" gives no number, so the balance has to come
    // from this value, and 120 shows which source was used.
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
    // Plays the second level before saving, so the file is written from a session that went on
    // after the partial load.
    game.StartLevel(0, 0, 1);
    game.Save();
    EXPECT_TRUE(engine::Json::Parse(engine::Files::ReadText(DataFile("save.json")).value_or(""), "save"));
}

// L1 has its finished record first and L2 has it last. Neither "the first wins" nor "the last
// wins" could satisfy both, so the check holds only if a finished record beats an unfinished one
// in either order.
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

// Runs the table against a level file. The broken text is level 0 and a sound L2 is level 1 of the
// same category, so each pass also shows that one bad file does not spoil its neighbour.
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
            // Either outcome is accepted, no active level or a different one. What may not happen
            // is that L1 is played from broken content.
            EXPECT_TRUE(level == nullptr || level->levelData->Id() != "L1") << "the broken level is not played";
            game.StartLevel(0, 0, 1);
            ASSERT_NE(game.CurrentActiveLevel(), nullptr) << "the next level still plays";
            EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "L2");
        }
        engine->scenes().UnloadActive();
    }
}

TEST_F(HostileFiles, LevelFileWithWrongTypesIsNotPlayedAndTheNextLevelIs) {
    // The first text has wrong types at the top: id, type, letters, the word list and both counts.
    // The second has a usable top and wrong types inside its only word, so the checks of single
    // word fields are reached too.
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

// Only the usable rows say which words must be known. For the others it is enough that the game
// starts and a word of the level itself can be spelled, since that must not depend on the word
// file.
TEST_F(HostileFiles, WordFile) {
    const std::string good = "ACT\nTAC\nCAT\nTA";
    for (const Hostile& c : kCases) {
        SCOPED_TRACE(c.name);
        words = c.make(good);
        GameController& game = Start();
        if (c.usable) {
            // "ACT" would fail if the byte-order mark stuck to the first line, and the others
            // would fail if a '\r' stayed at the end of a word.
            for (const char* w : {"ACT", "TAC", "CAT", "TA"}) EXPECT_TRUE(game.AllWords().Contains(w)) << w;
        }
        // Whatever the file held, play goes on: a word of the level is still taken.
        game.StartLevel(0, 0, 0);
        Spell({"CAT"});
        EXPECT_TRUE(Record().IsFound("CAT") || Record().completed);
        engine->scenes().UnloadActive();
    }
}

// Tests the preference store directly, without starting the game. After the first reading a value
// is set and saved, so the store must stay writable whatever the file held.
TEST_F(HostileFiles, PreferenceFile) {
    const std::string good = "{\n\"Coins\": 321,\n\"Language\": \"EN\"\n}";
    for (const Hostile& c : kCases) {
        SCOPED_TRACE(c.name);
        // `c` refers into kCases, so the pointer difference is its index: the CRLF row, the last
        // of eight, uses prefs-7.json. With a file of its own no row sees what another left
        // behind. Copying `c` in the loop would break this.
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
        // A new store reads the value back from disk. The one above is gone by then, so its memory
        // cannot answer for the file.
        EXPECT_EQ(engine::Preferences(file).GetInt("Coins"), 5);
    }
}

// A value is kept under the type it has: "12" stays a string and is not turned into a number.
// Arrays are dropped, and so is 99999999999, which is above 2147483647, the largest 32-bit int.
// The original text is kept aside because values were dropped.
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

// ---- Limits ----

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// A wheel of n letters, each of A ... Z at most twice.
std::string Wheel(int n) {
    // i % 26 starts again at A after Z, so a wheel of 28 letters ends in "YZAB".
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>('A' + i % 26);
    return out;
}

// Builds a level file with n different words, W0, W1, W2 and so on, so the count can be pushed
// past the limit without repeating a word.
std::string ManyWords(int n) {
    std::string words;
    // The std::string around the comma is needed, because two character pointers cannot be added.
    // For n = 2 the list reads {"word":"W0"},{"word":"W1"}.
    for (int i = 0; i < n; ++i) words += std::string(i ? "," : "") + R"({"word":"W)" + std::to_string(i) + "\"}";
    return R"({"id":"L1","type":1,"letters":"W0123456789","words":[)" + words + "]}";
}

// Each case breaks a limit or cannot be finished. The reason must appear in the log as an error,
// the level must not start at all, and the level after it must play.
TEST_F(HostileFiles, LevelsBeyondTheLimitsOrThatCannotBeFinishedAreRefusedAndTheNextLevelPlays) {
    using namespace Lexilink::LevelLimits;
    // Some cases grow with these constants, but others hold plain numbers: the texts with 33
    // letters and the "CAT" repeated 11 times fit a limit of 32. Whoever changes a limit must
    // change those as well.
    const int side = kMaxBoardSide, longest = kMaxWordLength;
    const struct {
        const char* name;
        std::string text;
        // A piece of the expected message. It ties the refusal to the right rule, so a level
        // turned away for another reason does not pass.
        const char* why;
    } cases[] = {
        {"a board of 100000 x 100000", Grid("L1", "CAT", 100000, 100000, {{"CAT"}}), "board of 100000 x 100000"},
        {"a board one row too many", Grid("L1", "CAT", side + 1, 3, {{"CAT"}}), "is outside 0 ..."},
        {"a board of negative size", Grid("L1", "CAT", -3, 3, {{"CAT"}}), "is outside 0 ..."},
        {"a word starting beyond any board", Grid("L1", "CAT", 3, 3, {{"CAT", 2147483647, 0, true}}), "beyond any board"},
        {"a wheel one letter too long", List("L1", Wheel(kMaxWheelLetters + 1), {"ABC"}), "wheel has 33 letters"},
        {"a word one letter too long", List("L1", "CAT", {Repeat("CAT", 11)}), "has 33 letters, more than"},
        {"a 300-letter word", List("L1", Wheel(300), {Wheel(300)}), "wheel has 300 letters"},
        {"a word too many", ManyWords(kMaxWords + 1), "more than the"},
        {"a level file too long", List("L1", "CAT", {"CAT"}).insert(1, "\"pad\":\"" + std::string(kMaxLevelFileBytes, 'x') + "\","),
         "a level file may have"},
        {"a word with a letter not on the wheel", List("L1", "CAT", {"CAT", "DOG"}), "needs the letter \"D\""},
        {"a word needing a letter twice", List("L1", "CAT", {"CAT", "TACT"}), "needs the letter \"T\" more often"},
        {"an empty word list", List("L1", "CAT", {}), "has no words"},
        {"no word list at all", R"({"id":"L1","type":1,"letters":"CAT"})", "has no words"},
        {"a crossword without words", Grid("L1", "CAT", 3, 3, {}), "has no words"},
        {"too many coin squares",
         R"({"id":"L1","type":0,"letters":"CAT","rowCount":3,"colCount":3,"words":[{"word":"CAT","coinIndices":[)" +
             Repeat("0,", longest) + "0]}]}",
         "coin squares"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        packs = {PackInfo{}};
        packs[0].packName = "P";
        packs[0].categoryInfos.push_back(MakeCategory("C", {c.text, List("L2", "DOG", {"DOG"})}));
        engine::LogCapture log;
        GameController& game = Start();
        game.StartLevel(0, 0, 0);
        EXPECT_EQ(game.CurrentActiveLevel(), nullptr) << "the level is not started";
        EXPECT_TRUE(log.Contains(c.why, engine::LogLevel::Error)) << c.why;
        EXPECT_TRUE(log.Contains("[LevelData] level file 0 of category", engine::LogLevel::Error));
        // The refused level keeps its place in the list, marked as not playable. L2 is therefore
        // still level 1 below.
        EXPECT_FALSE(game.packInfos[0].categoryInfos[0].LevelDatas[0].IsPlayable());
        game.StartLevel(0, 0, 1);
        ASSERT_NE(game.CurrentActiveLevel(), nullptr);
        EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "L2");
        engine->scenes().UnloadActive();
    }
}

// The counterpart of the test above: values exactly at the limits must be accepted. It guards
// against a comparison that is off by one in the strict direction.
TEST_F(HostileFiles, ALevelAtTheLimitsPlays) {
    using namespace Lexilink::LevelLimits;
    // `longest` is taken from the front of the wheel, so the wheel has each letter as often as the
    // word needs it. It must stay alive until Spell() has used its c_str().
    const std::string wheel = Wheel(kMaxWheelLetters), longest = wheel.substr(0, kMaxWordLength);
    packs = {PackInfo{}};
    packs[0].packName = "P";
    // Positions count from 0, so kMaxBoardSide - 1 is the last one. The two words run along the
    // outermost row and column, which makes the board use its full size.
    packs[0].categoryInfos.push_back(MakeCategory(
        "C", {Grid("L1", wheel, kMaxBoardSide, kMaxBoardSide,
                   {{longest, kMaxBoardSide - 1, 0, false}, {"ZAB", 0, kMaxBoardSide - 1, true}})}));
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    ASSERT_NE(game.CurrentActiveLevel(), nullptr);
    EXPECT_EQ(Record().characterGrid.size(), static_cast<size_t>(kMaxBoardSide));
    Spell({"ZAB", longest.c_str()});
    EXPECT_TRUE(Record().completed) << "both words found";
}

// One part of a record beyond its limit costs the record all its details, but not the fact that
// the level was completed. Each case runs with both values, so a fixed answer of true or false
// would fail.
TEST_F(HostileFiles, SavedRecordsBeyondTheLimitsKeepOnlyWhetherTheLevelWasCompleted) {
    using namespace Lexilink::LevelLimits;
    // The last "[32]" carries no comma and adds one row, so the list has 100001 rows, the number
    // the message is expected to give.
    const std::string rows = "[" + Repeat("[32],", 100000) + "[32]]";
    // The quotes belong to the JSON text and do not count. The word itself is one letter longer
    // than four times kMaxWordLength.
    const std::string longWord = "\"" + std::string(4 * kMaxWordLength + 1, 'A') + "\"";
    const std::string flags = "[" + Repeat("false,", kMaxWordLength) + "false]";  // one too many
    const struct {
        const char* name;
        std::string data;
        const char* why;
    } cases[] = {
        {"a board of 100000 rows", R"({"character_grid":)" + rows + "}", "a board of 100001 rows"},
        {"a board row too long", R"({"character_grid":[[)" + Repeat("32,", kMaxBoardSide) + "32]]}", "a board row of 65"},
        {"too many found words", R"({"found_words":[)" + Repeat("\"CAT\",", static_cast<int>(kMaxFoundWords)) + "\"CAT\"]}",
         "found words"},
        {"a found word too long", R"({"found_words":[)" + longWord + "]}", "a found word longer"},
        {"a hint entry too long", R"({"hint_indices":[{"key":"CAT","value":)" + flags + "}]}", "a hint entry of"},
        {"too many hint entries", R"({"hint_indices":[)" + Repeat(R"({"key":"CAT","value":[false]},)", kMaxWords) +
                                      R"({"key":"CAT","value":[false]}]})", "hint entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool completed : {false, true}) {
            RemoveAside(DataFile("save.json"));
            std::string data = c.data;
            // Position 1 is just behind the opening brace, so the text becomes
            // {"completed":true,"found_words":[...]}. This works because each `data` starts with
            // '{' and has at least one field after it.
            data.insert(1, std::string(R"("completed":)") + (completed ? "true" : "false") + ",");
            const std::string text = R"({"levels":[{"id":"L1","data":)" + data + R"(}],"coins":5,"game_points":3})";
            Write(DataFile("save.json"), text);
            engine::LogCapture log;
            GameController& game = Start();
            const LevelSaveData* record = game.GetLevelSaveData("L1");
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->completed, completed);
            // All three lists must be empty although each case overfills only one of them: a
            // record is not kept in part.
            EXPECT_TRUE(record->foundWords.empty() && record->hintIndicesUsed.empty() && record->characterGrid.empty());
            EXPECT_TRUE(log.Contains(c.why, engine::LogLevel::Warning)) << c.why;
            const std::vector<std::string> aside = Aside(DataFile("save.json"));
            ASSERT_EQ(aside.size(), 1u) << "the original is kept aside before a save drops what it held";
            EXPECT_EQ(aside[0], text);
            game.StartLevel(0, 0, 0);
            ASSERT_NE(game.CurrentActiveLevel(), nullptr);
            EXPECT_TRUE(Record().foundWords.empty()) << "the level starts afresh";
            // Starting the level sets up one hint entry anew, where the case with too many hint
            // entries had stored hundreds or more if taken over.
            EXPECT_EQ(Record().hintIndicesUsed.size(), 1u);
            engine->scenes().UnloadActive();
        }
    }
}

// A PNG or JPEG header of the given size, the rest of the file missing.
std::string PngHeader(uint32_t width, uint32_t height);
// Writes only what is needed to read the size: the start marker and a frame header. Each side
// takes two bytes, high byte first, so 30000, which is 0x7530, becomes 75 30. Sides above 65535 do
// not fit.
std::string JpegHeader(int width, int height) {
    std::string out = "\xFF\xD8";
    out += "\xFF\xC0";
    // A braced list of characters keeps the leading NUL. A string literal would end at it and add
    // nothing.
    out += std::string{'\0', '\x11', '\x08'};
    // JPEG stores the height before the width, the opposite of PNG, so the order of these four
    // lines matters.
    out += static_cast<char>(height >> 8);
    out += static_cast<char>(height & 0xFF);
    out += static_cast<char>(width >> 8);
    out += static_cast<char>(width & 0xFF);
    out += std::string(12, '\x01');
    return out;
}

// Opening and loading must both refuse the file and give the same reason. The headers have no
// picture data behind them, so the size has to be judged before any decoding.
TEST_F(HostileFiles, PicturesBeyondTheCapAreRefusedWhateverWouldDecodeThem) {
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"a PNG of 30000 x 30000", PngHeader(30000, 30000), "its PNG header is refused: the size 30000 × 30000"},
        {"a PNG of 16000 x 16000 (over 256 MB)", PngHeader(16000, 16000), "more than 256 MB"},
        {"a JPEG of 30000 x 30000", JpegHeader(30000, 30000), "30000 × 30000 pixels, more than"},
        {"a bitmap", std::string("BM") + std::string(60, '\0'), "neither a PNG nor a JPEG"},
        {"a GIF", std::string("GIF89a") + std::string(60, '\0'), "neither a PNG nor a JPEG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name has no extension, so the kind of picture can be told only from the first bytes.
        const fs::path file = dir.path() / "picture";
        Write(file, c.bytes);
        // Two separate strings, so a message from the first call cannot make up for a missing one
        // from the second.
        std::string opened, loaded;
        EXPECT_EQ(engine::OpenPictureFile(file.string(), &opened), nullptr);
        EXPECT_NE(opened.find(c.why), std::string::npos) << opened;
        EXPECT_EQ(engine::LoadPictureFile(file.string(), &loaded), nullptr);
        EXPECT_NE(loaded.find(c.why), std::string::npos) << loaded;
    }
}

// What can stand in a file's place without being a file.
enum class NotAFile { Directory, Pipe };

// Whatever is at the path goes first, because mkfifo fails if the name exists. The assertion
// leaves only this helper, not the test that called it.
void PutInPlace(const fs::path& file, NotAFile what) {
    fs::remove_all(file);
    // Creates the directory at the path itself with another one inside it. Not being empty, it
    // cannot be removed with a plain remove().
    if (what == NotAFile::Directory) fs::create_directories(file / "inside");
    else ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
}

// Nobody writes to the pipes, so a reader that simply opened one in blocking mode would wait
// without end. The test can finish only if the kind is found out without such an open.
TEST_F(HostileFiles, SomethingThatIsNotARegularFileInAFilesPlaceIsNamedAndPlayGoesOn) {
    for (const NotAFile what : {NotAFile::Directory, NotAFile::Pipe}) {
        SCOPED_TRACE(what == NotAFile::Directory ? "a directory" : "a pipe");
        const std::string kind = what == NotAFile::Directory ? "it is a directory" : "it is a pipe";
        const fs::path wordFile = dir.path() / "words.txt", levelFile = dir.path() / "level.json";
        PutInPlace(wordFile, what);
        PutInPlace(levelFile, what);
        PutInPlace(DataFile("save.json"), what);
        packs = {PackInfo{}};
        packs[0].packName = "P";
        packs[0].categoryInfos.push_back(MakeCategory("C", {List("L2", "CAT", {"CAT", "ACT"})}));
        // Inserted in front, so the unreadable file becomes level 0 and the sound L2 moves to
        // level 1.
        packs[0].categoryInfos[0].levelFiles.insert(packs[0].categoryInfos[0].levelFiles.begin(), TextAsset::FromFile(levelFile));
        // The lambda holds a reference to `wordFile`, which lives for one pass of the loop. It is
        // used during Start() and has to be cleared before the pass ends.
        configure = [&wordFile](GameController& game) { game.wordFile = TextAsset::FromFile(wordFile); };
        engine::LogCapture log;
        GameController& game = Start();
        game.StartLevel(0, 0, 0);
        EXPECT_EQ(game.CurrentActiveLevel(), nullptr);
        game.StartLevel(0, 0, 1);
        ASSERT_NE(game.CurrentActiveLevel(), nullptr);
        Spell({"CAT"});
        EXPECT_TRUE(Record().IsFound("CAT")) << "a word of the level is taken without the word file";
        EXPECT_TRUE(game.AllWords().empty());  // the word file is read on a worker: its log lines come with it
        for (const fs::path& file : {wordFile, levelFile})
            EXPECT_TRUE(log.Contains("Cannot read " + file.string() + ": " + kind, engine::LogLevel::Warning)) << file;
        EXPECT_EQ(game.GamePoints, 0) << "no save file was read";
        engine->scenes().UnloadActive();
        // Leaves the paths free for the next kind. The save path may hold a file by now, while the
        // thing put there was moved aside, so both are cleared.
        for (const fs::path& file : {wordFile, levelFile, DataFile("save.json")}) fs::remove_all(file);
        RemoveAside(DataFile("save.json"));
        configure = nullptr;
    }
}

// A picture is only refused, but the preference store must also recover: it moves the thing out of
// the way, so that a regular file can be written at the same path and read again.
TEST_F(HostileFiles, APictureOrAPreferenceFileThatIsNotARegularFileIsRefused) {
    for (const NotAFile what : {NotAFile::Directory, NotAFile::Pipe}) {
        SCOPED_TRACE(what == NotAFile::Directory ? "a directory" : "a pipe");
        const fs::path picture = dir.path() / "picture.png", preferences = dir.path() / "prefs-in-place.json";
        PutInPlace(picture, what);
        PutInPlace(preferences, what);
        engine::LogCapture log;
        std::string error;
        EXPECT_EQ(engine::OpenPictureFile(picture.string(), &error), nullptr);
        EXPECT_EQ(engine::LoadPictureFile(picture.string(), &error), nullptr);
        // The text stops at "it is a", which fits both "it is a directory" and "it is a pipe".
        EXPECT_TRUE(log.Contains("Cannot read " + picture.string() + ": it is a", engine::LogLevel::Warning));
        {
            engine::Preferences store(preferences);
            EXPECT_TRUE(store.Keys().empty());
            EXPECT_TRUE(log.Contains("Cannot read " + preferences.string() + ": it is a", engine::LogLevel::Warning));
            store.SetInt("Coins", 5);
            EXPECT_TRUE(store.Save()) << "the thing in its place was moved aside";
        }
        EXPECT_EQ(engine::Preferences(preferences).GetInt("Coins"), 5);
        fs::remove_all(picture);
    }
}

// Builds the signature and a complete IHDR chunk with a correct checksum. A refusal can then be
// put down to the size and not to a damaged header.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string out = "\x89PNG\r\n\x1A\n";
    // The checksum covers the chunk's type and data but not its length, so the type opens this
    // string and the length is put in front later.
    std::string chunk = "IHDR";
    // PNG numbers have four bytes with the highest first: 30000 gives 00 00 75 30.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((v >> shift) & 0xFF);
    // Eight bits per channel and colour type 6, which is RGBA, so a pixel takes four bytes: 16000
    // x 16000 comes to 1,024,000,000 bytes. The three zeros are compression, filter and interlace.
    chunk += std::string{'\x08', '\x06', '\0', '\0', '\0'};
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : chunk) {
        crc ^= byte;
        // The CRC-32 that PNG prescribes, one bit at a time. 0u - (crc & 1u) is all ones if the
        // low bit is set and 0 otherwise, so the polynomial is applied only when a one is shifted
        // out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    // The length is 13, for two sides of four bytes and five single bytes. The four letters of the
    // type are not counted, though they are part of `chunk`.
    out += std::string{'\0', '\0', '\0', '\x0D'} + chunk;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((crc >> shift) & 0xFF);
    return out + std::string(64, '\0');
}

}  // namespace
