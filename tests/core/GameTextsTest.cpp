// The languages' texts files: the shipped ones write only keys the game knows and list what they
// leave out, a file a translator broke is named and its language keeps the designed texts, and
// the lookup rule (the language's text, else the designed one, else none).
#include "core/GameTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Locale.h"
#include "tests/engine/platform/TempDir.h"

namespace Lexilink {
namespace {

// The tests read the real content folder, so an edit to a shipped texts file can make them fail.
const std::filesystem::path kShipped = std::filesystem::path(LEXILINK_CONTENT) / GameTexts::kFolder;

// Gives an empty text when the file cannot be read. The code must be one that has a file name,
// since the optional is dereferenced directly.
std::string ShippedText(std::string_view code) {
    return engine::Files::ReadText(kShipped / *GameTexts::FileNameFor(code)).value_or("");
}

// Compares part of a line, so an expected problem can leave out the file name or other words
// around it.
bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(GameTexts, TheShippedFilesWriteOnlyKnownKeysAndListEveryKeyTheyLeaveOut) {
    std::vector<engine::LogEntry> log;
    GameTexts texts;
    // Load writes its summary to the log, so it runs inside Collect; the result goes into a
    // variable outside the lambda to be used afterwards.
    log = engine::Log::Collect([&] { texts = GameTexts::Load(kShipped); });
    EXPECT_TRUE(texts.problems().empty()) << Joined(texts.problems());
    // A single Info line stands for a load without trouble, whereas the incomplete folders further
    // down end in a Warning. ASSERT stops the test here, as log[0] needs an entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log[0].message, "[Texts] Read the texts of 14 languages from " + kShipped.string());

    // Gathers names such as captions.PLAY over the languages. The empty problems() above covers
    // the files against the catalogue; this set serves the other direction, to find catalogue keys
    // that no file writes.
    std::set<std::string> writtenSomewhere;
    for (const std::string& code : engine::Locale::LanguageCodes()) {
        SCOPED_TRACE(code);
        const LanguageTexts* language = texts.Language(code);
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->code, code);
        for (const auto& [group, keys] : language->texts)
            for (const auto& [key, text] : keys) writtenSomewhere.insert(group + "." + key);
    }
    // A key no language writes is one the game no longer needs.
    for (const TextGroup& group : TextCatalogue())
        for (const TextKey& key : group.keys) {
            const std::string name = std::string(group.name) + "." + std::string(key.key);
            EXPECT_TRUE(writtenSomewhere.contains(name)) << name << " is written by no language";
        }
}

// The English file with one change a translator might make.
struct Edit {
    const char* what;
    std::function<void(engine::JsonValue&)> change;
    const char* problem;  // part of the line Check gives
};

TEST(GameTexts, CheckNamesEveryKeyOutsideTheCatalogueAndEveryTextLeftOutUnlisted) {
    // Each edit breaks one rule and must give one line. The unknown group holds two keys to show
    // that it is reported once as a group and not once per key. In the last edit PLAY is listed as
    // left out while the file still writes it, and that contradiction is the problem.
    const Edit edits[] = {
        {"a key misspelt", [](auto& j) { j["captions"]["PLAYY"] = "PLAY"; }, "unknown key \"captions.PLAYY\""},
        {"a group unknown", [](auto& j) { j["shop"] = {{"buy", "Buy"}, {"sell", "Sell"}}; }, "unknown group \"shop\""},
        {"an unknown key left out", [](auto& j) { j["left_out"]["level"].push_back("number"); },
         "unknown key \"level.number\" left out"},
        {"a text dropped", [](auto& j) { j["feedback"].erase("close"); },
         "\"feedback.close\" is neither written nor listed as left out"},
        {"a text written though left out", [](auto& j) { j["left_out"]["captions"] = {"PLAY"}; },
         "\"captions.PLAY\" is written and also listed as left out"},
    };
    // Parsed once and copied for each edit, so that one change does not carry over into the next.
    const engine::JsonValue english = *engine::Json::Parse(ShippedText("EN"));
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        engine::JsonValue json = english;
        edit.change(json);
        std::vector<std::string> problems;
        const std::optional<LanguageTexts> language = GameTexts::Parse(json.dump(), "EN", "en.json", problems);
        ASSERT_TRUE(language.has_value());
        // Parse accepts these edits without complaint, because their shape is right; whether a key
        // belongs to the catalogue is left to Check.
        EXPECT_TRUE(problems.empty()) << Joined(problems);
        const std::vector<std::string> found = GameTexts::Check(*language);
        // Exactly one line means that the edit was found and that the rest of the English file
        // raised nothing.
        EXPECT_EQ(found.size(), 1u) << Joined(found);
        EXPECT_TRUE(Mentions(found, edit.problem)) << Joined(found);
    }
}

TEST(GameTexts, ParseRefusesAFileThatIsNoLanguagesTextsAndSkipsWhatIsNoText) {
    struct Case {
        const char* json;
        bool read;
        const char* problem;
    };
    // There are two grades: no result for text that is not a JSON object or is not written for the
    // language asked for, and a result with a problem line for a part of the wrong type. The first
    // text lacks its closing braces, while the second is valid JSON but an array. A missing code
    // is treated as an empty one.
    const Case cases[] = {
        {"{\"code\": \"AL\", \"captions\": {\"PLAY\": \"SPIELEN\"", false, "is no JSON object of texts"},
        {"[\"SPIELEN\"]", false, "is no JSON object of texts"},
        {"{\"code\": \"FR\", \"captions\": {}}", false, "is written for the language \"FR\", not \"AL\""},
        {"{\"captions\": {\"PLAY\": \"SPIELEN\"}}", false, "is written for the language \"\", not \"AL\""},
        {"{\"code\": \"AL\", \"captions\": {\"PLAY\": 7, \"OK\": \"OK\"}}", true, "\"captions.PLAY\" is no text"},
        {"{\"code\": \"AL\", \"captions\": \"SPIELEN\"}", true, "\"captions\" is no object of texts"},
        {"{\"code\": \"AL\", \"left_out\": [\"captions\"]}", true, "\"left_out\" is no object of key lists"},
        {"{\"code\": \"AL\", \"left_out\": {\"level\": \"row\"}}", true, "the keys left out of \"level\" are no list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        std::optional<LanguageTexts> language;
        engine::Log::Collect([&] { language = GameTexts::Parse(c.json, "AL", "de.json", problems); });
        EXPECT_EQ(language.has_value(), c.read);
        EXPECT_TRUE(Mentions(problems, c.problem)) << Joined(problems);
    }
    std::vector<std::string> problems;
    // The 7 is dropped on its own and the OK beside it is kept, so one bad value does not cost the
    // whole group.
    const auto skipped = GameTexts::Parse("{\"code\": \"AL\", \"captions\": {\"PLAY\": 7, \"OK\": \"OK\"}}", "AL", "de.json",
                                          problems);
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(skipped->Find("captions", "PLAY"), nullptr);
    // ASSERT and not EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(skipped->Find("captions", "OK"), nullptr);
    EXPECT_EQ(*skipped->Find("captions", "OK"), "OK");
}

// Gives each test a temporary folder to fill with texts files, so broken and missing ones can be
// tried without touching the shipped files.
class GameTextsFolder : public ::testing::Test {
protected:
    // The shipped files, except those the test writes or leaves out.
    void CopyShippedBut(const std::set<std::string>& codes) {
        // The languages in codes get no file and stay missing unless the test calls Write for
        // them. The stream is a temporary closed at the end of its statement, so the file is
        // complete before Load reads it.
        for (const std::string& code : engine::Locale::LanguageCodes())
            if (!codes.contains(code)) std::ofstream(dir / *GameTexts::FileNameFor(code)) << ShippedText(code);
    }
    void Write(std::string_view code, const std::string& text) {
        std::ofstream(dir / *GameTexts::FileNameFor(code)) << text;
    }
    engine::testing::TempDir dir;
};

TEST_F(GameTextsFolder, ABrokenOrMissingFileIsLoggedAndItsLanguageKeepsTheDesignedTexts) {
    CopyShippedBut({"AL", "FR"});
    // The text breaks off inside its captions, and FR gets no file at all, so 14 - 2 = 12
    // languages are read.
    Write("AL", "{\"code\": \"AL\", \"captions\": {\"PLAY\": \"SPIELEN\",");
    GameTexts texts;
    const auto log = engine::Log::Collect([&] { texts = GameTexts::Load(dir.path()); });
    ASSERT_FALSE(log.empty());
    // The summary is the last line logged, and it names both failures together with the languages
    // they affect.
    const engine::LogEntry& line = log.back();
    EXPECT_EQ(line.level, engine::LogLevel::Warning);
    EXPECT_NE(line.message.find("[Texts] Read the texts of 12 languages"), std::string::npos) << line.message;
    EXPECT_NE(line.message.find((dir / "de.json").string() + " is no JSON object of texts"), std::string::npos)
        << line.message;
    EXPECT_NE(line.message.find("cannot read " + (dir / "fr.json").string()), std::string::npos) << line.message;
    EXPECT_NE(line.message.find("these keep the designed texts: AL FR"), std::string::npos) << line.message;

    EXPECT_EQ(texts.Language("AL"), nullptr);
    // feedback.close and video.unavailable have designed texts, which stand in for the unread
    // files; captions.PLAY has none and gives nullopt.
    EXPECT_EQ(texts.Text("AL", "feedback", "close"), "CLOSE");
    EXPECT_EQ(texts.Text("FR", "video", "unavailable"), "No video available now");
    EXPECT_EQ(texts.Text("AL", "captions", "PLAY"), std::nullopt) << "the label keeps the caption it was built with";
    EXPECT_EQ(texts.Text("HL", "captions", "PLAY"), "SPELEN") << "the other languages keep theirs";
}

TEST_F(GameTextsFolder, AnEmptyFolderLeavesEveryLanguageWithTheDesignedTexts) {
    GameTexts texts;
    // The subfolder does not exist; Load must still return, with a warning, and leave an object
    // that answers lookups.
    const auto log = engine::Log::Collect([&] { texts = GameTexts::Load(dir.path() / "missing"); });
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().level, engine::LogLevel::Warning);
    EXPECT_NE(log.back().message.find("these keep the designed texts: TR EN AZ"), std::string::npos) << log.back().message;
    EXPECT_EQ(texts.Text("EN", "feedback", "alreadyFound"), "Already found");
    // No language file was read and level.word has no designed text, so even English gets nothing
    // here.
    EXPECT_EQ(texts.Text("EN", "level", "word"), std::nullopt);
}

TEST_F(GameTextsFolder, ALanguageTextWinsAndAKeyLeftOutKeepsItsDesignedTextOrNone) {
    CopyShippedBut({"AL"});
    // The file is far from complete, yet its texts are used: gaps do not make Load drop a
    // language.
    Write("AL", R"({"code": "AL",
                    "feedback": {"close": "SCHLIESSEN"},
                    "level": {"word": "NIVEAU"},
                    "left_out": {"feedback": ["alreadyFound"], "level": ["row"]}})");
    GameTexts texts;
    engine::Log::Collect([&] { texts = GameTexts::Load(dir.path()); });
    struct Case {
        const char* code;
        const char* group;
        const char* key;
        // nullopt stands for no text, as opposed to an empty one.
        std::optional<std::string_view> text;
    };
    // The lookup goes from the language's text to the designed one to none. AL has SCHLIESSEN of
    // its own, falls back to Already found for a key it leaves out, and has nothing for level.row.
    // XX has no texts, so its lookup starts at the second step.
    const Case cases[] = {
        {"AL", "feedback", "close", "SCHLIESSEN"},      // written
        {"AL", "feedback", "alreadyFound", "Already found"},  // left out: the designed text
        {"AL", "level", "word", "NIVEAU"},
        {"AL", "level", "row", std::nullopt},  // left out, no designed text: the label keeps its own
        {"XX", "feedback", "close", "CLOSE"},  // a code outside the fourteen
        {"XX", "level", "word", std::nullopt},
        {"TR", "level", "word", "BÖLÜM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts.Text(c.code, c.group, c.key), c.text) << c.code << " " << c.group << "." << c.key;

    // The nullopt alone does not tell a misspelt key from a known key without a text, so the log
    // is checked as well: wrod gives one Error.
    const auto log = engine::Log::Collect([&] { EXPECT_EQ(texts.Text("AL", "level", "wrod"), std::nullopt); });
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, engine::LogLevel::Error) << "a reader asking for a key the catalogue lacks is a fault";
}

}  // namespace
}  // namespace Lexilink
