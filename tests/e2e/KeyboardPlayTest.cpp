// Playing the wheel from the keyboard through the built game on the shipped content: whole
// levels typed, the strip following each key, Escape and Space, and letters typed in Turkish
// and Greek reaching the wheel letters they stand for.
#include <gtest/gtest.h>

#include "DriverSession.h"

namespace e2e {
namespace {

Json Type(const std::string& text) { return Json{{"cmd", "key"}, {"text", text}}; }
Json Press(const std::string& key) { return Json{{"cmd", "key"}, {"key", key}}; }
Json Autoplay(int levels, const std::string& input) {
    return Json{{"cmd", "autoplay"}, {"levels", levels}, {"input", input}};
}

class KeyboardPlay : public ::testing::Test {
protected:
    void SetUp() override { root = ScratchDirectory("keys"); }
    void TearDown() override { fs::remove_all(root); }

    // Runs the commands and answers each command's reply, failing on a command refused.
    std::vector<Json> Run(const std::vector<Json>& commands) {
        const Session session = RunSession(root / "data", commands);
        EXPECT_EQ(session.answers.size(), commands.size()) << session.log;
        for (size_t i = 0; i < session.answers.size(); ++i)
            EXPECT_TRUE(session.answers[i].value("ok", false)) << commands[i].dump() << " → " << session.answers[i].dump();
        EXPECT_TRUE(ErrorLines(session.log).empty()) << session.log;
        return session.answers;
    }

    fs::path root;
};

TEST_F(KeyboardPlay, TheFirstTenEnglishLevelsArePlayedByKeysAlone) {
    std::vector<Json> commands = ChooseEnglish();
    commands.push_back(Autoplay(10, "keys"));
    const std::vector<Json> answers = Run(commands);
    ASSERT_FALSE(answers.empty());
    const Json& played = answers.back();
    EXPECT_EQ(played["played"], 10) << played.dump();
    EXPECT_FALSE(played.contains("stopped") && !played["stopped"].is_null()) << played["stopped"].dump();
    int typed = 0;
    for (const Json& level : played["levels"]) {
        EXPECT_TRUE(level["record"]["completed"].get<bool>()) << level["id"];
        for (const Json& action : level["actions"])
            if (action["action"] == "spell") {
                ++typed;
                EXPECT_NE(action["ending"], "wrong") << action.dump();
            }
    }
    EXPECT_GE(typed, 30);
}

TEST_F(KeyboardPlay, EachKeyMovesTheStripAndEscapeCancelsThenGoesBack) {
    // Level three: the first two levels' tips are out of the way.
    const std::vector<std::string> words = LevelWords("en", 3);
    ASSERT_FALSE(words.empty());
    const std::string word = words.front();
    ASSERT_GE(word.size(), 3u);
    std::vector<Json> commands = ChooseEnglish();
    commands.push_back(Autoplay(2, "drag"));
    commands.push_back(Advance(2));
    const size_t start = commands.size();
    for (const Json& c : {Type(std::string(1, static_cast<char>(word[0] + ('a' - 'A')))), Cmd("state"),
                          Type(word.substr(1, 1)), Cmd("state"),
                          Type("7"),                       // on no wheel
                          Press("Backspace"), Cmd("state"),
                          Press("Escape"), Cmd("state"),   // cancels the selection only
                          Press("Space"), Advance(1), Cmd("state"),
                          Press("Escape"), Advance(1), Cmd("state")})  // nothing selected: back
        commands.push_back(c);
    const std::vector<Json> a = Run(commands);
    ASSERT_EQ(a.size(), commands.size());
    const Json* at = &a[start];
    const std::string first = word.substr(0, 1);
    EXPECT_TRUE(at[0]["handled"].get<bool>());
    EXPECT_EQ(at[1]["strip"], first);
    EXPECT_EQ(at[3]["strip"], word.substr(0, 2));
    EXPECT_FALSE(at[4]["handled"].get<bool>());
    EXPECT_EQ(at[6]["strip"], first);
    EXPECT_EQ(at[8]["strip"], "");
    EXPECT_EQ(at[8]["screen"], "game");
    EXPECT_EQ(at[8]["level"]["words"], at[6]["level"]["words"]) << "Escape must not submit";
    EXPECT_TRUE(at[9]["handled"].get<bool>());
    EXPECT_NE(at[11]["level"]["wheel"], at[8]["level"]["wheel"]) << "Space shuffles the letters";
    EXPECT_TRUE(at[12]["handled"].get<bool>());
    EXPECT_NE(at[14]["screen"], "game");
}

TEST_F(KeyboardPlay, EnterSubmitsAndADragAfterTypedLettersSpellsOnlyItsOwnWord) {
    const std::vector<std::string> words = LevelWords("en", 3);
    ASSERT_GE(words.size(), 2u);
    std::vector<Json> commands = ChooseEnglish();
    commands.push_back(Autoplay(2, "drag"));
    commands.push_back(Advance(2));
    const size_t start = commands.size();
    commands.push_back(Json{{"cmd", "spell"}, {"word", words[0]}, {"input", "keys"}});
    commands.push_back(Type(words[0].substr(words[0].size() - 1)));  // a letter left waiting
    commands.push_back(Json{{"cmd", "spell"}, {"word", words[1]}});  // then a drag
    commands.push_back(Cmd("state"));
    const std::vector<Json> a = Run(commands);
    ASSERT_EQ(a.size(), commands.size());
    EXPECT_EQ(a[start]["ending"], "correct");
    EXPECT_TRUE(a[start + 1]["handled"].get<bool>());
    EXPECT_EQ(a[start + 2]["ending"], "correct");
    int found = 0;
    for (const Json& w : a[start + 3]["level"]["words"]) found += w["found"].get<bool>();
    EXPECT_EQ(found, 2);
}

struct TypedCase {
    const char* code;
    const char* locale;
    int level;  // game level number, from the third: the tips of the first two cover the wheel
    const char* letters;  // its wheel, as the shipped content has it
    std::vector<std::string> keys;
    std::vector<bool> handled;
    const char* strip;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.locale << " level " << c.level; }

class TypedLetters : public KeyboardPlay, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedLetters, MapThroughTheLanguagesRules) {
    const TypedCase& c = GetParam();
    std::vector<Json> commands = FirstStart(c.code);
    commands.push_back(Autoplay(c.level - 1, "keys"));
    commands.push_back(Advance(2));
    commands.push_back(Cmd("state"));
    const size_t start = commands.size();
    for (const std::string& key : c.keys) commands.push_back(Type(key));
    commands.push_back(Cmd("state"));
    const std::vector<Json> a = Run(commands);
    ASSERT_EQ(a.size(), commands.size());
    ASSERT_EQ(a[start - 1]["level"]["gameLevelNumber"], c.level);
    ASSERT_EQ(a[start - 1]["level"]["letters"], c.letters) << "the shipped level changed; pick letters it has";
    for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(a[start + i]["handled"], c.handled[i]) << c.keys[i];
    EXPECT_EQ(a.back()["strip"], c.strip);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TypedLetters,
    testing::Values(
        // Dotless ı is not İ; dotted i is, and capital I is the dotless one.
        TypedCase{"TR", "tr", 3, "İSEN", {"ı", "i", "s", "I"}, {false, true, true, false}, "İS"},
        // Dotless ı is I, and dotted i is not.
        TypedCase{"TR", "tr", 12, "IAHYR", {"i", "ı", "y"}, {false, true, true}, "IY"},
        // Accented vowels, a capital typed with its accent and the final sigma reach the
        // unaccented capitals; a letter the wheel lacks selects nothing.
        TypedCase{"YU", "el", 3, "ΣΗΝΤ", {"ή", "ς", "τ"}, {true, true, true}, "ΗΣΤ"},
        TypedCase{"YU", "el", 4, "ΛΥΠΟ", {"ύ", "Ό", "ά"}, {true, true, false}, "ΥΟ"},
        TypedCase{"YU", "el", 5, "ΑΡΤΩ", {"ώ", "ά", "ρ"}, {true, true, true}, "ΩΑΡ"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.locale) + std::to_string(info.param.level); });

}  // namespace
}  // namespace e2e
